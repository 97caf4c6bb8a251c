#include "platform/users/user_system_android.h"

#include "engine/core/main_thread_queue.h"
#include "engine/jni/java_call.h"
#include "platform/users/json_text.h"
#include "platform/users/qz_product.h"
#include "platform/users/user_system_callback.h"

namespace {

using eng::jni::Cache;
using eng::jni::callStatic;
using eng::jni::StaticMethod;

constexpr const char* kJavaManager = "com/mirovale/jni/usersystem/UserSystemManager";

StaticMethod method(const char* name) {
    return {kJavaManager, name, Cache::On};
}

} // namespace

UserSystemAndroid::Callback UserSystemAndroid::s_callbacks[kSlots] = {};

void UserSystemAndroid::init() {
    s_callbacks[kLogin] = &UserSystemCallback::login_callback;
    s_callbacks[kLogout] = &UserSystemCallback::logout_callback;
    s_callbacks[kPurchase] = &UserSystemCallback::pay_callback;
    s_callbacks[kOpenUserCenter] = &UserSystemCallback::openUserCenter_callback;
    s_callbacks[kExtra] = &UserSystemCallback::extra_callback;
    s_callbacks[kSwitchAccount] = &UserSystemCallback::switchAccount_callback;
    s_callbacks[kChangeAccount] = &UserSystemCallback::changeAccount_callback;
}

void UserSystemAndroid::post(Slot slot, int code, std::string text) {
    // The slot is read when the task runs: both it and init() are on the main thread.
    eng::runOnMainThread([slot, code, text = std::move(text)] {
        if (const Callback callback = s_callbacks[slot]) {
            callback(code, text.c_str());
        }
    });
}

void UserSystemAndroid::login() {
    callStatic(method("login"));
}

void UserSystemAndroid::logout() {
    callStatic(method("logout"));
}

bool UserSystemAndroid::hasUserCenter() {
    return callStatic<bool>(method("hasUserCenter")).value_or(false);
}

void UserSystemAndroid::openUserCenter() {
    callStatic(method("openUserCenter"));
}

void UserSystemAndroid::update(const std::string& address) {
    callStatic(method("update"), address);
}

std::optional<std::vector<int>> UserSystemAndroid::getSupportPayType() {
    eng::jni::MethodInfo info;
    if (!eng::jni::getStaticMethodInfo(info, kJavaManager, "getSupportPayType", "()[I", Cache::On)) {
        return std::nullopt;
    }
    JNIEnv* const env = info.env;
    const eng::jni::LocalRef<jintArray> array(
        static_cast<jintArray>(env->CallStaticObjectMethod(info.type.get(), info.id)));
    if (eng::jni::clearException(env, true) || !array) {
        return std::nullopt;
    }
    std::vector<int> types(static_cast<std::size_t>(env->GetArrayLength(array.get())));
    env->GetIntArrayRegion(array.get(), 0, static_cast<jsize>(types.size()), types.data());
    return types;
}

void UserSystemAndroid::purchase(const std::string& productJson, int payType) {
    callStatic(method("purchase"), productJson, static_cast<jint>(payType));
}

void UserSystemAndroid::extraAPI(int kind, const std::string& text) {
    callStatic(method("extraAPI"), static_cast<jint>(kind), text);
}

void UserSystemAndroid::switchAccount() {
    callStatic(method("switchAccount"));
}

void UserSystemAndroid::changeAccount() {
    callStatic(method("changeAccount"));
}

void UserSystemAndroid::gameEnd() {
    callStatic(method("gameEnd"));
}

std::string UserSystemAndroid::genProductJson(const QZProduct* product) {
    const QZRoleInfo& role = *product->getRole();
    Json::Value roleinfo;
    roleinfo["userid"] = role.userid();
    roleinfo["roleid"] = role.roleid();
    roleinfo["rolename"] = role.rolename();
    roleinfo["rolelevel"] = role.rolelevel();
    roleinfo["serverid"] = role.serverid();
    roleinfo["unitserverid"] = role.unitserverid();
    roleinfo["zonename"] = role.zonename();
    roleinfo["zoneid"] = role.zoneid();
    roleinfo["tokenkey"] = role.tokenkey();
    roleinfo["createtime"] = role.createtime();
    roleinfo["balance"] = role.balance();
    roleinfo["partyname"] = role.partyname();
    roleinfo["viplevel"] = role.viplevel();
    roleinfo["sex"] = role.sex();
    roleinfo["camp"] = role.camp();
    roleinfo["career"] = role.career();

    const QZItemInfo& item = *product->getItem();
    Json::Value iteminfo;
    iteminfo["productid"] = item.productid();
    iteminfo["productname"] = item.productname();
    iteminfo["description"] = item.description();
    iteminfo["orderid"] = item.orderid();
    iteminfo["amount"] = item.amount();
    iteminfo["gold"] = item.gold();
    iteminfo["notifyurl"] = item.notifyurl();
    iteminfo["notifyparams"] = item.notifyparams();
    iteminfo["moneyname"] = item.moneyname();

    Json::Value json;
    json["roleinfo"] = roleinfo;
    json["iteminfo"] = iteminfo;
    return jsonLine(json);
}

namespace {

// A native copies its text on the Java thread that calls it; a null text is empty.
void postFromJava(JNIEnv* env, UserSystemAndroid::Slot slot, jint code, jstring message) {
    UserSystemAndroid::post(slot, code, eng::jni::fromJava(env, message));
}

} // namespace

extern "C" {

JNIEXPORT void Java_com_mirovale_jni_usersystem_UserSystemCallback_nativeLoginCallback(JNIEnv* env, jclass,
                                                                                       jint code,
                                                                                       jstring message) {
    postFromJava(env, UserSystemAndroid::kLogin, code, message);
}

JNIEXPORT void Java_com_mirovale_jni_usersystem_UserSystemCallback_nativeLogoutCallback(JNIEnv* env, jclass,
                                                                                        jint code,
                                                                                        jstring message) {
    postFromJava(env, UserSystemAndroid::kLogout, code, message);
}

JNIEXPORT void Java_com_mirovale_jni_usersystem_UserSystemCallback_nativePurchaseCallback(JNIEnv* env, jclass,
                                                                                          jint code,
                                                                                          jstring message) {
    postFromJava(env, UserSystemAndroid::kPurchase, code, message);
}

JNIEXPORT void
Java_com_mirovale_jni_usersystem_UserSystemCallback_nativeOpenUserCenterCallback(JNIEnv* env, jclass,
                                                                                 jint code, jstring message) {
    postFromJava(env, UserSystemAndroid::kOpenUserCenter, code, message);
}

JNIEXPORT void Java_com_mirovale_jni_usersystem_UserSystemCallback_nativeExtraCallback(JNIEnv* env, jclass,
                                                                                       jint code,
                                                                                       jstring message) {
    postFromJava(env, UserSystemAndroid::kExtra, code, message);
}

JNIEXPORT void
Java_com_mirovale_jni_usersystem_UserSystemCallback_nativeSwitchAccountCallback(JNIEnv* env, jclass,
                                                                                jint code, jstring message) {
    postFromJava(env, UserSystemAndroid::kSwitchAccount, code, message);
}

JNIEXPORT void
Java_com_mirovale_jni_usersystem_UserSystemCallback_nativeChangeAccountCallback(JNIEnv* env, jclass,
                                                                                jint code, jstring message) {
    postFromJava(env, UserSystemAndroid::kChangeAccount, code, message);
}
}
