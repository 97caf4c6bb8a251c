#include "app/bugly_lua_agent.h"
#include "app/quazel.h"
#include "app/qz_report_bug.h"
#include "app/resolution_manager.h"
#include "app/store_manager.h"
#include "engine/script/module.h"
#include "luabind/modules.h"

#include <chrono>

using eng::Ref;

namespace {

long long millisecondNow() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

} // namespace

int register_all_quazel(lua_State* state) {
    eng::Module module(state, "quazel");

    module.type<BuglyLuaAgent>("BuglyLuaAgent")
        .function("setUserId", &BuglyLuaAgent::setUserId)
        .function("addUserValue", &BuglyLuaAgent::addUserValue)
        .function("reportException", &BuglyLuaAgent::reportException)
        .function("printLog", &BuglyLuaAgent::printLog)
        .function("setTag", &BuglyLuaAgent::setTag)
        .function("removeUserValue", &BuglyLuaAgent::removeUserValue)
        .function("setAppChannel", &BuglyLuaAgent::setAppChannel)
        .function("reportLuaException", &BuglyLuaAgent::reportLuaException);

    module.type<Quazel, Ref>("Quazel")
        .method("initRMI", &Quazel::initRMI)
        // run() closes the Lua state, so for a script it has to wait for the next frame.
        .method("run", &Quazel::purgeGame)
        .method("checkFirstStart", &Quazel::checkFirstStart)
        .method("purgeGame", &Quazel::purgeGame)
        .constructor()
        .shared("getLuaScriptType", &Quazel::getLuaScriptType)
        .function("getInstance", &Quazel::getInstance)
        .shared("getEncryptKey", &Quazel::getEncryptKey)
        .shared("getLuaDirectory", &Quazel::getLuaDirectory)
        .shared("getLoginKey", &Quazel::getLoginKey)
        .shared("getBaseResVersion", &Quazel::getBaseResVersion)
        .shared("destroyRMInstance", &Quazel::destroyRMInstance)
        .shared("getBaseAppVersion", &Quazel::getBaseAppVersion)
        .shared("getLogKey", &Quazel::getLogKey)
        .shared("getShopKey", &Quazel::getShopKey);

    module.type<StoreManager, Ref>("StoreManager")
        .method("reset", &StoreManager::reset)
        .method("getFloat", &StoreManager::getFloat, 0.0F)
        .method("getBool", &StoreManager::getBool, false)
        .method("setDouble", &StoreManager::setDouble)
        .method("setFloat", &StoreManager::setFloat)
        .method("setInt", &StoreManager::setInt)
        .method("isExist", &StoreManager::isExist)
        .method("getStr", &StoreManager::getStr, "")
        .method("getInt", &StoreManager::getInt, 0)
        .method("setStr", &StoreManager::setStr)
        .method("remove", &StoreManager::remove)
        .method("setBool", &StoreManager::setBool)
        .method("close", &StoreManager::close)
        .method("open", &StoreManager::open)
        .method("getDouble", &StoreManager::getDouble, 0.0)
        .constructor()
        .function("getInstance", &StoreManager::getInstance);

    module.type<ResolutionManager, Ref>("ResolutionManager")
        .method("getTop", &ResolutionManager::getTop)
        .method("getBottom", &ResolutionManager::getBottom)
        .method("getLeft", &ResolutionManager::getLeft)
        .method("getRight", &ResolutionManager::getRight)
        .method("getCenter", &ResolutionManager::getCenter)
        .method("setVirtualScreenWidth", &ResolutionManager::setVirtualScreenWidth)
        .method("getScreenSize", &ResolutionManager::getScreenSize)
        .function("getInstance", &ResolutionManager::getInstance);

    module.type<QZReportBug>("QZReportBug")
        .function("dumpLuaCrash", &QZReportBug::dumpLuaCrash)
        .function("getCurrentStack", &QZReportBug::getCurrentStack)
        .function("packLuaStack", &QZReportBug::packLuaStack);
    return 1;
}

int register_all_quazel_manual(lua_State* state) {
    eng::Module module(state, "quazel");

    module.global("millisecondNow", eng::kForTooMany, &millisecondNow);
    return 1;
}
