#include "engine/script/module.h"
#include "luabind/modules.h"
#include "platform/qz_platform.h"

int register_all_quazel_usersystem(lua_State* state) {
    eng::Module module(state, "quazel_usersystem");

    module.type<QZPlatform>("QZPlatform")
        .function("getGPUSupportedTextureCompression", &QZPlatform::getGPUSupportedTextureCompression)
        .function("getDeviceID", &QZPlatform::getDeviceID)
        .function("getCurrentPlatform", &QZPlatform::getCurrentPlatform)
        .function("getDeviceVersion", &QZPlatform::getDeviceVersion)
        .function("exitGame", &QZPlatform::exitGame)
        .function("isGPUSupportATITC", &QZPlatform::isGPUSupportATITC)
        .function("getGPUModel", &QZPlatform::getGPUModel)
        .function("isGPUSupportPVRTC", &QZPlatform::isGPUSupportPVRTC)
        .function("checkExternalStorage", &QZPlatform::checkExternalStorage)
        .function("getGPUManufacturer", &QZPlatform::getGPUManufacturer)
        .function("getCPUType", &QZPlatform::getCPUType)
        .function("currentReachabilityStatus", &QZPlatform::currentReachabilityStatus)
        .function("getDeviceModel", &QZPlatform::getDeviceModel)
        .function("getbatteryPct", &QZPlatform::getbatteryPct)
        .function("getIDFV", &QZPlatform::getIDFV)
        .function("getMAC_MD5", &QZPlatform::getMAC_MD5)
        .function("isGPUSupportDXT", &QZPlatform::isGPUSupportDXT)
        .function("getAppVersionName", &QZPlatform::getAppVersionName)
        .function("getIDFA", &QZPlatform::getIDFA)
        .function("isGPUSupportETC1", &QZPlatform::isGPUSupportETC1);
    return 1;
}

int register_all_quazel_usersystem_manual(lua_State* state) {
    eng::Module module(state, "quazel_usersystem");

    module.extend<QZPlatform>()
        .function("isArm64Device", &QZPlatform::isArm64Device)
        .function("getAppDisplayName", &QZPlatform::getAppDisplayName);
    return 1;
}
