/*
 * Exposes the platform and user-account classes to Lua under the module name quazel_usersystem.
 * Two functions do the work: the first declares each class with its name, its base where it has
 * one, and the bulk of its members; the second reopens some of those classes to add script
 * callbacks, a factory for products and two more platform queries. The second passes no class
 * names, so it relies on the first having run on the same Lua state. Most entries bind a C++
 * member directly, while two go through small lambdas that adapt arguments or results.
 */
#include "engine/core/values.h"
#include "engine/scene/node.h"
#include "engine/script/module.h"
#include "luabind/modules.h"
#include "platform/audio/qz_audio_manager.h"
#include "platform/qz_platform.h"
#include "platform/services/qz_analyzer.h"
#include "platform/services/qz_camera_manager.h"
#include "platform/services/qz_jpush_manager.h"
#include "platform/services/qz_push_notification_center.h"
#include "platform/services/qz_social_manager.h"
#include "platform/users/qz_product.h"
#include "platform/users/qz_role_info.h"
#include "platform/users/user_system_manager.h"

#include <optional>
#include <vector>

// Declares the types, so it has to run before register_all_quazel_usersystem_manual. The string in
// each binding is the name scripts look up: renaming a C++ member leaves scripts working as long
// as its string stays the same, while changing a string breaks the scripts that use it.
int register_all_quazel_usersystem(lua_State* state) {
    eng::Module module(state, "quazel_usersystem");

    // Naming eng::Ref as the base lets an item travel through bindings as a plain eng::Ref*, which
    // is how the product factory in the second function receives it before casting back. Only
    // create is bound, so scripts can make an item and hand it on but have no accessor here to
    // read it.
    module.type<QZItemInfo, eng::Ref>("QZItemInfo").function("create", &QZItemInfo::create);

    // Scripts can obtain this object in two ways, by constructing one or through getInstance. The
    // handlers for recording, playing, uploading and downloading are added by the second function.
    module.type<QZAudioManager, eng::Ref>("QZAudioManager")
        .method("stopRecord", &QZAudioManager::stopRecord)
        .method("stopPlay", &QZAudioManager::stopPlay)
        .method("upload", &QZAudioManager::upload)
        .method("download", &QZAudioManager::download)
        .method("init", &QZAudioManager::init)
        .method("startRecord", &QZAudioManager::startRecord)
        .method("startPlay", &QZAudioManager::startPlay)
        .constructor()
        .function("getInstance", &QZAudioManager::getInstance);

    // Neither a constructor nor a factory is bound here; scripts get create from the second
    // function. withParameters spells out the signature of init that is bound, so a change to its
    // parameter list in C++ must be repeated here.
    module.type<QZProduct, eng::Ref>("QZProduct")
        .method("getZoneName", &QZProduct::getZoneName)
        .method("getProductName", &QZProduct::getProductName)
        .method("getServerID", &QZProduct::getServerID)
        .method("getProductID", &QZProduct::getProductID)
        .method("getNotifyParams", &QZProduct::getNotifyParams)
        .method("getUnitServerID", &QZProduct::getUnitServerID)
        .method("getRoleLevel", &QZProduct::getRoleLevel)
        .method("getDesc", &QZProduct::getDesc)
        .method("getBalance", &QZProduct::getBalance)
        .method("getPartyName", &QZProduct::getPartyName)
        .method("getGold", &QZProduct::getGold)
        .method("init", eng::withParameters<int, QZRoleInfo*, QZItemInfo*>(&QZProduct::init))
        .method("getSex", &QZProduct::getSex)
        .method("getMoneyName", &QZProduct::getMoneyName)
        .method("getCareer", &QZProduct::getCareer)
        .method("getCreateTime", &QZProduct::getCreateTime)
        .method("getToken", &QZProduct::getToken)
        .method("getAmount", &QZProduct::getAmount)
        .method("getCamp", &QZProduct::getCamp)
        .method("getRoleName", &QZProduct::getRoleName)
        .method("getUserID", &QZProduct::getUserID)
        .method("getZoneID", &QZProduct::getZoneID)
        .method("getNotifyURL", &QZProduct::getNotifyURL)
        .method("getOrderID", &QZProduct::getOrderID)
        .method("getRoleID", &QZProduct::getRoleID)
        .method("getVipLevel", &QZProduct::getVipLevel);

    // Every entry is a function rather than a method, so scripts call them on the type itself and
    // need no instance. That is also why no base class or getInstance appears.
    module.type<QZAnalyzer>("QZAnalyzer")
        .function("confirmPay", &QZAnalyzer::confirmPay)
        .function("setIsDataStatEnabled", &QZAnalyzer::setIsDataStatEnabled)
        .function("AppSessionEnd", &QZAnalyzer::AppSessionEnd)
        .function("getCheckVersionUrl", &QZAnalyzer::getCheckVersionUrl)
        .function("AppSessionStart", &QZAnalyzer::AppSessionStart)
        .function("logEvent", &QZAnalyzer::logEvent)
        .function("setIsLogEnabled", &QZAnalyzer::setIsLogEnabled)
        .function("tqLoginLog", &QZAnalyzer::tqLoginLog)
        .function("tqPayLog", &QZAnalyzer::tqPayLog)
        .function("preparePay", &QZAnalyzer::preparePay);

    module.type<QZCameraManager, eng::Ref>("QZCameraManager")
        .method("openAlbum", &QZCameraManager::openAlbum)
        .method("openCamera", &QZCameraManager::openCamera)
        .constructor()
        .function("getInstance", &QZCameraManager::getInstance);

    // Without a bound constructor, getInstance is the way in for scripts. The spelling
    // excuteNotificationHandle is part of the script interface, so correcting it here alone would
    // break callers.
    module.type<QZPushNotificationCenter, eng::Ref>("QZPushNotificationCenter")
        .method("addLocalNotificationAtNextTime", &QZPushNotificationCenter::addLocalNotificationAtNextTime)
        .method("addLocalNotificationSinceTime", &QZPushNotificationCenter::addLocalNotificationSinceTime)
        .method("removeAllNotificationForLua", &QZPushNotificationCenter::removeAllNotificationForLua)
        .method("setNotificationSoundName", &QZPushNotificationCenter::setNotificationSoundName)
        .method("active", &QZPushNotificationCenter::active)
        .method("excuteNotificationHandle", &QZPushNotificationCenter::excuteNotificationHandle)
        .method("setInvalidNotificationTimeInterval",
                &QZPushNotificationCenter::setInvalidNotificationTimeInterval)
        .function("getInstance", &QZPushNotificationCenter::getInstance);

    // Like QZAnalyzer, this is a set of calls on the type with no object behind them. The second
    // function adds two more in the same style.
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

    module.type<QZSocialManager, eng::Ref>("QZSocialManager")
        .method("deauthorize", &QZSocialManager::deauthorize)
        .method("send", &QZSocialManager::send)
        .function("getInstance", &QZSocialManager::getInstance);

    module.type<QZJPushManager, eng::Ref>("QZJPushManager")
        .method("setTagAndAlias", &QZJPushManager::setTagAndAlias)
        .function("getInstance", &QZJPushManager::getInstance);
    // extraAPI has two forms under one Lua name: an int with a string, or an int alone. The nil
    // allowance is for argument 2, the string, so a script may pass nil there as well as leave it
    // out. getSupportedPayType uses a lambda whose first parameter is the object the method is
    // called on.
    module.type<UserSystemManager, eng::Ref>("UserSystemManager")
        .method("userCenter", &UserSystemManager::userCenter)
        .method("switchAccount", &UserSystemManager::switchAccount)
        .method("changeAccount", &UserSystemManager::changeAccount)
        .method("pause", &UserSystemManager::pause)
        .method("setDeviceOrientation", &UserSystemManager::setDeviceOrientation)
        .method("openURL", &UserSystemManager::openURL)
        .method("setUpdateAddress", &UserSystemManager::setUpdateAddress)
        .method("setPurchaseAddress", &UserSystemManager::setPurchaseAddress)
        .method("update", &UserSystemManager::update)
        .method("extraAPI", eng::withParameters<int, const char*>(&UserSystemManager::extraAPI))
        .orMethod(eng::withParameters<int>(&UserSystemManager::extraAPI))
        .takesNil(eng::forArgument(2))
        .method("gameEnd", &UserSystemManager::gameEnd)
        .method("addInMobiADWithWidthAndHeight", &UserSystemManager::addInMobiADWithWidthAndHeight)
        .method("logout", &UserSystemManager::logout)
        .method("getAppID", &UserSystemManager::getAppID)
        .method("checkInAuditing", &UserSystemManager::checkInAuditing)
        .method("purchase", &UserSystemManager::purchase, 0)
        .method("hasUserCenter", &UserSystemManager::hasUserCenter)
        .method("isLogined", &UserSystemManager::isLogined)
        .method("getSupportedPayType",
                [](UserSystemManager& users) -> std::optional<std::vector<int>> {
                    // The engine array is turned into plain ints so that the binding deals with a
                    // standard container instead of eng::Array.
                    const eng::Array* types = users.getSupportedPayType();
                    // A missing array and an empty one stay distinct: null gives nullopt, while an
                    // array with no elements gives an empty vector.
                    if (!types) {
                        return std::nullopt;
                    }
                    std::vector<int> values;
                    for (const auto& type : *types) {
                        // static_cast makes no runtime check, so the array must hold nothing but
                        // eng::Integer objects. Order and duplicates are kept: Integers 3, 1, 3
                        // become {3, 1, 3}.
                        values.push_back(static_cast<const eng::Integer&>(*type).getValue());
                    }
                    return values;
                })
        .method("login", &UserSystemManager::login)
        .method("getAppKey", &UserSystemManager::getAppKey)
        .method("notifyLoginInfo", &UserSystemManager::notifyLoginInfo)
        .function("getInstance", &UserSystemManager::getInstance)
        .method("setNeedCheckIAPPlugin", &UserSystemManager::setNeedCheckIAPPlugin);

    // create and create2 are separate Lua names, not overloads of one name as with extraAPI, so
    // the script picks the variant itself.
    module.type<QZRoleInfo, eng::Ref>("QZRoleInfo")
        .function("create2", &QZRoleInfo::create2)
        .function("create", &QZRoleInfo::create);
    return 1;
}

int register_all_quazel_usersystem_manual(lua_State* state) {
    // The same module name as in the first function, so that these additions join the types
    // declared there.
    eng::Module module(state, "quazel_usersystem");

    // Records of any other class, or nil, make no product.
    module.extend<QZProduct>()
        .function("create",
                  [](eng::ScriptHandler handler, eng::Ref* role, eng::Ref* item) -> QZProduct* {
                      // The parameters are declared as eng::Ref* so that an object of another
                      // class reaches this check. dynamic_cast yields null both for a null pointer
                      // and for a wrong class, so one test covers both cases.
                      auto* const roleInfo = dynamic_cast<QZRoleInfo*>(role);
                      auto* const itemInfo = dynamic_cast<QZItemInfo*>(item);
                      // Both records are required. With a valid role and a nil item, itemInfo is
                      // null and the call returns null before the handler is moved or
                      // QZProduct::create is reached.
                      if (!roleInfo || !itemInfo) {
                          return nullptr;
                      }
                      // The handler was received by value and is handed over here, so it must not
                      // be used after this point. The nil allowance below covers arguments 2 and
                      // 3, role and item, counting the handler as 1; without it the null test
                      // could not serve nil arguments.
                      return QZProduct::create(std::move(handler), roleInfo, itemInfo);
                  })
        .takesNil(eng::forArgument(2) | eng::forArgument(3));

    module.extend<QZAudioManager>()
        .method("registerDownloadHandler", &QZAudioManager::registerDownloadHandler)
        .method("registerPlayHandler", &QZAudioManager::registerPlayHandler)
        .method("registerRecordHandler", &QZAudioManager::registerRecordHandler)
        .method("registerUploadHandler", &QZAudioManager::registerUploadHandler);
    module.extend<QZSocialManager>().method("registerSharedCallBackScriptFunc",
                                            &QZSocialManager::registerSharedCallBackScriptFunc);
    module.extend<QZPushNotificationCenter>().method("registerNotificationHandle",
                                                     &QZPushNotificationCenter::registerNotificationHandle);
    // The only extension here that binds an unregister call alongside a register call.
    module.extend<QZCameraManager>()
        .method("unregisterHandler", &QZCameraManager::unregisterHandler)
        .method("registerCapturedHandler", &QZCameraManager::registerCapturedHandler);
    // Callbacks are methods, so a script first fetches the object with getInstance and then
    // registers on it.
    module.extend<UserSystemManager>()
        .method("registerLogoutCallback", &UserSystemManager::registerLogoutCallback)
        .method("registerLoginCallback", &UserSystemManager::registerLoginCallback)
        .method("registerExtraApiCallBack", &UserSystemManager::registerExtraApiCallBack)
        .method("registerChangeAccountCallback", &UserSystemManager::registerChangeAccountCallback)
        .method("registerSwitchAccountCallback", &UserSystemManager::registerSwitchAccountCallback);

    module.extend<QZPlatform>()
        .function("isArm64Device", &QZPlatform::isArm64Device)
        .function("getAppDisplayName", &QZPlatform::getAppDisplayName);
    return 1;
}
