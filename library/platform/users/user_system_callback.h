#pragma once

#include <string>

// The results of the account and payment service, each turned into a notification of the engine's
// notification centre, whose object is a dictionary {"c2lua_json": text}. Main thread.
class UserSystemCallback {
public:
    // Only code 0 is posted; it also sets the logged-in flag.
    static void login_callback(int code, const char* text);
    // Only code 0 is posted, with no object; it clears the flag. Another code is logged.
    static void logout_callback(int code, const char* text);
    static void pay_callback(int code, const char* text);
    static void openUserCenter_callback(int code, const char* text);
    static void extra_callback(int code, const char* text);
    static void switchAccount_callback(int code, const char* text);
    static void changeAccount_callback(int code, const char* text);
};

// Whether the player is logged in, as the service's results tell. Main thread.
class UserSystemStatus {
public:
    static bool isLogined() { return s_logined; }
    static void set() { s_logined = true; }
    static void clear() { s_logined = false; }

    // The service's authorization code, session id and user id, empty from the load of the library on;
    // the results above do not carry them.
    static inline std::string s_sAuthCode;
    static inline std::string s_sSessionID;
    static inline std::string s_sUserID;

private:
    static inline bool s_logined = false;
};

inline constexpr const char* kLoginNotification = "US_LOGIN_CALLBACK";
inline constexpr const char* kLogoutNotification = "US_LOGOUT_CALLBACK";
inline constexpr const char* kPurchaseNotification = "US_DID_GET_PURCHASE_CALL_BACK";
inline constexpr const char* kExtraNotification = "US_EXTRA_API_CALLBACK";
inline constexpr const char* kSwitchAccountNotification = "US_SWITCH_ACCOUNT_CALLBACK";
inline constexpr const char* kChangeAccountNotification = "US_CHANGE_ACCOUNT_CALLBACK";
