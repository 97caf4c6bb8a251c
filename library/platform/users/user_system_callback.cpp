/*
 * Receives the account service's results and posts them to the notification centre, where
 * UserSystemManager observes them. Login and logout also keep the flag in UserSystemStatus up to
 * date.
 */
#include "platform/users/user_system_callback.h"

#include "engine-patches/error_log.h"
#include "engine/core/dictionary.h"
#include "engine/core/notification_center.h"
#include "engine/core/values.h"

namespace {

void post(const char* name, const char* text) {
    const auto result = eng::makeRef<eng::Dictionary>();
    // A null text becomes an empty one, so the entry is present in each dictionary posted here.
    result->setObject(eng::makeRef<eng::String>(text ? text : "").get(), std::string("c2lua_json"));
    eng::NotificationCenter::getInstance()->postNotification(name, result.get());
}

} // namespace

void UserSystemCallback::login_callback(int code, const char* text) {
    if (code != 0) {
        return;
    }
    // Set before the post, so that an observer asking isLogined already gets true.
    UserSystemStatus::set();
    post(kLoginNotification, text);
}

void UserSystemCallback::logout_callback(int code, const char* text) {
    if (code != 0) {
        LogE("logout unknown error: code=%d, msg=%s", code, text ? text : "");
        return;
    }
    // Cleared before the post for the same reason as in login_callback.
    UserSystemStatus::clear();
    eng::NotificationCenter::getInstance()->postNotification(kLogoutNotification);
}

// The code is not passed on: a handler can tell success from failure by the text alone.
void UserSystemCallback::pay_callback(int, const char* text) {
    post(kPurchaseNotification, text);
}

void UserSystemCallback::openUserCenter_callback(int, const char*) {}

void UserSystemCallback::extra_callback(int, const char* text) {
    post(kExtraNotification, text);
}

void UserSystemCallback::switchAccount_callback(int, const char* text) {
    post(kSwitchAccountNotification, text);
    LogE("usersystem callback switchAccount_callback");
}

void UserSystemCallback::changeAccount_callback(int, const char* text) {
    post(kChangeAccountNotification, text);
    LogE("usersystem callback changeAccount_callback");
}
