#pragma once

#include <optional>
#include <string>
#include <vector>

class QZProduct;

// The user system's side of the app's Java class com/mirovale/jni/usersystem/UserSystemManager: calls of
// its static methods, and the slots through which the results of its callback natives enter. A call
// does nothing, and gives false or nothing, when the class or the method is missing or throws.
class UserSystemAndroid {
public:
    // Takes a code and the result's text, on the main thread.
    using Callback = void (*)(int code, const char* text);
    enum Slot { kLogin, kLogout, kPurchase, kOpenUserCenter, kExtra, kSwitchAccount, kChangeAccount, kSlots };

    // Fills the slots with the user system's callbacks. Main thread.
    static void init();
    // Any thread: has the slot's callback get the result on the main thread during the next frame, in
    // the order of the calls. It is dropped while the slot is empty.
    static void post(Slot slot, int code, std::string text);

    static void login();
    static void logout();
    static bool hasUserCenter();
    static void openUserCenter();
    static void update(const std::string& address);
    // Nothing when Java gives null.
    static std::optional<std::vector<int>> getSupportPayType();
    static void purchase(const std::string& productJson, int payType);
    static void extraAPI(int kind, const std::string& text);
    static void switchAccount();
    static void changeAccount();
    static void gameEnd();

    // The role and the item of a product that holds both, as one line of JSON with "roleinfo" (all
    // sixteen role fields) and "iteminfo" (all nine item fields), and a line feed.
    static std::string genProductJson(const QZProduct* product);

private:
    static Callback s_callbacks[kSlots];
};
