#pragma once

#include "engine/core/array.h"
#include "engine/core/dictionary.h"
#include "engine/script/script_handler.h"
#include "platform/users/qz_product.h"

using UserSystemPayType = int;

// The account and payment service for scripts. It forwards requests to the app's Java side, and hands
// each result to the script handler of its kind: as one table whose field "c2lua_json" holds the text the
// service sent. Login, logout, purchase, switch and change results wait 0.1 s, and a later result of the
// kind within that time takes the place of the earlier one; extra results are delivered at once.
// Created at start-up and never destroyed; handlers of an earlier game call nothing. Main thread.
class UserSystemManager : public eng::Ref {
public:
    static UserSystemManager* getInstance();

    void login();
    void logout();
    bool isLogined();
    bool hasUserCenter();
    void userCenter();
    // The service's pay types but -1, or null when there are none.
    eng::Array* getSupportedPayType();
    // The product becomes the pending one, in the place of any other, whose result then reaches no
    // script. A null product, or one without role or item, does nothing.
    void purchase(QZProduct* product, UserSystemPayType payType);
    void setUpdateAddress(const char* address);
    // Sends the stored address, if there is one.
    void update();
    // Null is sent as an empty text.
    void extraAPI(int kind, const char* text);
    void switchAccount();
    void changeAccount();
    void gameEnd();
    void openURL(const char* url);

    // These do nothing on this platform.
    void extraAPI(int) {}
    void notifyLoginInfo(QZRoleInfo*) {}
    void setDeviceOrientation(int) {}
    void setPurchaseAddress(const char*) {}
    void setNeedCheckIAPPlugin(bool) {}
    void addInMobiADWithWidthAndHeight(const char*, int, int, int) {}
    void pause() {}
    int checkInAuditing() { return 0; }
    long getAppID() { return 0; }
    std::string getAppKey() { return {}; }

    // Each replaces the handler of its kind, releasing the one before.
    void registerLoginCallback(eng::ScriptHandler handler) { _loginHandler = std::move(handler); }
    void registerLogoutCallback(eng::ScriptHandler handler) { _logoutHandler = std::move(handler); }
    void registerExtraApiCallBack(eng::ScriptHandler handler) { _extraHandler = std::move(handler); }
    void registerSwitchAccountCallback(eng::ScriptHandler handler) {
        _switchAccountHandler = std::move(handler);
    }
    void registerChangeAccountCallback(eng::ScriptHandler handler) {
        _changeAccountHandler = std::move(handler);
    }

    // The observers of the service's notifications.
    void loginCallback(eng::Ref* object);
    void logoutCallback(eng::Ref* object);
    void payCallback(eng::Ref* object);
    void extraAPICallback(eng::Ref* object);
    void switchAccountCallback(eng::Ref* object);
    void changeAccountCallback(eng::Ref* object);

    // Armed by the observers; each runs once per arming, whatever the elapsed time.
    void delayLoginCallback(float elapsed);
    void delayLogoutCallback(float elapsed);
    void delayPayCallback(float elapsed);
    void delaySwitchAccountCallback(float elapsed);
    void delayChangeAccountCallback(float elapsed);

private:
    void init();
    void arm(void (UserSystemManager::*delayed)(float));

    eng::RefPtr<eng::Dictionary> _loginResult;
    eng::RefPtr<eng::Dictionary> _purchaseResult;
    eng::RefPtr<eng::Dictionary> _extraResult;
    eng::RefPtr<eng::Dictionary> _switchAccountResult;
    eng::RefPtr<eng::Dictionary> _changeAccountResult;
    eng::RefPtr<QZProduct> _pendingProduct;
    std::string _updateAddress;
    eng::ScriptHandler _loginHandler;
    eng::ScriptHandler _logoutHandler;
    eng::ScriptHandler _extraHandler;
    eng::ScriptHandler _switchAccountHandler;
    eng::ScriptHandler _changeAccountHandler;
};
