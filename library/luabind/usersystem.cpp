#include "engine/scene/node.h"
#include "engine/script/module.h"
#include "luabind/modules.h"
#include "platform/qz_platform.h"
#include "platform/services/qz_analyzer.h"
#include "platform/services/qz_camera_manager.h"
#include "platform/services/qz_jpush_manager.h"
#include "platform/services/qz_push_notification_center.h"
#include "platform/services/qz_social_manager.h"

using eng::Ref;

int register_all_quazel_usersystem(lua_State* state) {
    eng::Module module(state, "quazel_usersystem");

    module.type<QZAnalyzer>("QZAnalyzer")
        .function("setIsDataStatEnabled", &QZAnalyzer::setIsDataStatEnabled)
        .function("AppSessionEnd", &QZAnalyzer::AppSessionEnd)
        .function("getCheckVersionUrl", &QZAnalyzer::getCheckVersionUrl)
        .function("AppSessionStart", &QZAnalyzer::AppSessionStart)
        .function("logEvent", &QZAnalyzer::logEvent)
        .function("setIsLogEnabled", &QZAnalyzer::setIsLogEnabled)
        .function("tqLoginLog", &QZAnalyzer::tqLoginLog)
        .function("tqPayLog", &QZAnalyzer::tqPayLog);

    module.type<QZCameraManager, Ref>("QZCameraManager")
        .method("openAlbum", &QZCameraManager::openAlbum)
        .method("openCamera", &QZCameraManager::openCamera)
        .constructor()
        .function("getInstance", &QZCameraManager::getInstance);

    module.type<QZPushNotificationCenter, Ref>("QZPushNotificationCenter")
        .method("addLocalNotificationAtNextTime", &QZPushNotificationCenter::addLocalNotificationAtNextTime)
        .method("addLocalNotificationSinceTime", &QZPushNotificationCenter::addLocalNotificationSinceTime)
        .method("removeAllNotificationForLua", &QZPushNotificationCenter::removeAllNotificationForLua)
        .method("setNotificationSoundName", &QZPushNotificationCenter::setNotificationSoundName)
        .method("active", &QZPushNotificationCenter::active)
        .method("excuteNotificationHandle", &QZPushNotificationCenter::excuteNotificationHandle)
        .method("setInvalidNotificationTimeInterval",
                &QZPushNotificationCenter::setInvalidNotificationTimeInterval)
        .function("getInstance", &QZPushNotificationCenter::getInstance);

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

    module.type<QZSocialManager, Ref>("QZSocialManager")
        .method("deauthorize", &QZSocialManager::deauthorize)
        .method("send", &QZSocialManager::send)
        .function("getInstance", &QZSocialManager::getInstance);

    module.type<QZJPushManager, Ref>("QZJPushManager")
        .method("setTagAndAlias", &QZJPushManager::setTagAndAlias)
        .function("getInstance", &QZJPushManager::getInstance);
    return 1;
}

int register_all_quazel_usersystem_manual(lua_State* state) {
    eng::Module module(state, "quazel_usersystem");

    module.extend<QZSocialManager>().method("registerSharedCallBackScriptFunc",
                                            &QZSocialManager::registerSharedCallBackScriptFunc);
    module.extend<QZPushNotificationCenter>().method("registerNotificationHandle",
                                                     &QZPushNotificationCenter::registerNotificationHandle);
    module.extend<QZCameraManager>()
        .method("unregisterHandler", &QZCameraManager::unregisterHandler)
        .method("registerCapturedHandler", &QZCameraManager::registerCapturedHandler);

    module.extend<QZPlatform>()
        .function("isArm64Device", &QZPlatform::isArm64Device)
        .function("getAppDisplayName", &QZPlatform::getAppDisplayName);
    return 1;
}
