/*
 * Carries requests from scripts to the Java side and results back to script handlers. A result
 * arrives as a notification, its observer stores the dictionary and arms a timer, and the delayed
 * method takes the dictionary out and calls the handler; extra results skip the timer. A purchase
 * also keeps its product pending until the result comes, because the handler belongs to the
 * product. Results and products are taken out of their fields before script code runs, since a
 * handler may start the next request at once.
 */
#include "platform/users/user_system_manager.h"

#include "engine-patches/error_log.h"
#include "engine/core/notification_center.h"
#include "engine/core/scheduler.h"
#include "engine/core/values.h"
#include "platform/helper_jni.h"
#include "platform/users/user_system_android.h"
#include "platform/users/user_system_callback.h"

namespace {

// The dictionary's entries by their string keys, as one table; no argument at all without a dictionary.
void deliver(const eng::ScriptHandler& handler, const eng::Dictionary* result) {
    eng::RefMap map;
    if (result) {
        for (const auto& [key, value] : *result) {
            // Entries with another kind of key are skipped.
            if (const auto* name = std::get_if<std::string>(&key)) {
                map[*name] = value;
            }
        }
    }
    handler.callWithTable(map);
}

// Takes the stored result out before the handler runs: the handler may ask for more, and a result that
// comes meanwhile waits for its own run. With a line, logs it before and, after a handler ran, again with
// " script".
void deliverStored(eng::RefPtr<eng::Dictionary>& stored, const eng::ScriptHandler& handler,
                   const char* line = nullptr) {
    if (line) {
        LogE("%s", line);
    }
    // The local reference keeps the dictionary alive for the call, while the field is already
    // empty. Without a handler the result is dropped here and does not wait for one registered
    // later.
    const eng::RefPtr<eng::Dictionary> result = std::exchange(stored, nullptr);
    if (handler) {
        deliver(handler, result.get());
        if (line) {
            LogE("%s script", line);
        }
    }
}

// Null when the object is null or no dictionary; the handler is then called without an argument.
eng::RefPtr<eng::Dictionary> dictionaryIn(eng::Ref* object) {
    return dynamic_cast<eng::Dictionary*>(object);
}

} // namespace

UserSystemManager* UserSystemManager::getInstance() {
    static eng::Singleton<UserSystemManager> instance;
    // Asked before get() creates the object, so that init runs for the first call alone. A second
    // run would register the observers again.
    if (!instance.existing()) {
        instance.get()->init();
    }
    return instance.get();
}

void UserSystemManager::init() {
    UserSystemAndroid::init();
    eng::NotificationCenter* center = eng::NotificationCenter::getInstance();
    const auto observe = [this, center](void (UserSystemManager::*observer)(eng::Ref*), const char* name) {
        // The observer is bound to this object, which is possible without a removal later because
        // the manager is never destroyed.
        center->addObserver(this, std::bind_front(observer, this), name);
    };
    observe(&UserSystemManager::loginCallback, kLoginNotification);
    observe(&UserSystemManager::logoutCallback, kLogoutNotification);
    observe(&UserSystemManager::payCallback, kPurchaseNotification);
    observe(&UserSystemManager::extraAPICallback, kExtraNotification);
    observe(&UserSystemManager::switchAccountCallback, kSwitchAccountNotification);
    observe(&UserSystemManager::changeAccountCallback, kChangeAccountNotification);
}

void UserSystemManager::login() {
    UserSystemAndroid::login();
}

void UserSystemManager::logout() {
    UserSystemAndroid::logout();
}

bool UserSystemManager::isLogined() {
    return UserSystemStatus::isLogined();
}

bool UserSystemManager::hasUserCenter() {
    return UserSystemAndroid::hasUserCenter();
}

void UserSystemManager::userCenter() {
    UserSystemAndroid::openUserCenter();
}

eng::Array* UserSystemManager::getSupportedPayType() {
    const std::optional<std::vector<int>> types = UserSystemAndroid::getSupportPayType();
    if (!types) {
        return nullptr;
    }
    // The array is made at the first usable type, so {-1} gives null, while {-1, 2, 3} gives an
    // array of 2 and 3.
    eng::Array* supported = nullptr;
    for (const int type : *types) {
        if (type != -1) {
            if (!supported) {
                supported = eng::Array::create();
            }
            supported->addObject(eng::Integer::create(type));
        }
    }
    return supported;
}

void UserSystemManager::purchase(QZProduct* product, UserSystemPayType payType) {
    // genProductJson dereferences both records, so the check has to come before it.
    if (!product || !product->getRole() || !product->getItem()) {
        return;
    }
    // Held before the request goes out, so that the product is in place whenever its result
    // arrives, even if the script has let go of it.
    _pendingProduct = product;
    UserSystemAndroid::purchase(UserSystemAndroid::genProductJson(product), payType);
}

void UserSystemManager::setUpdateAddress(const char* address) {
    // Null clears the address, after which update does nothing.
    _updateAddress = address ? address : "";
}

void UserSystemManager::update() {
    if (!_updateAddress.empty()) {
        UserSystemAndroid::update(_updateAddress);
    }
}

void UserSystemManager::extraAPI(int kind, const char* text) {
    UserSystemAndroid::extraAPI(kind, text ? text : "");
}

void UserSystemManager::switchAccount() {
    UserSystemAndroid::switchAccount();
}

void UserSystemManager::changeAccount() {
    UserSystemAndroid::changeAccount();
}

void UserSystemManager::gameEnd() {
    UserSystemAndroid::gameEnd();
}

void UserSystemManager::openURL(const char* url) {
    HelperJni::openURL(url);
}

// The timer repeats every 0.1 s until it is unscheduled, so each delayed method has to unschedule
// itself to run once.
void UserSystemManager::arm(void (UserSystemManager::*delayed)(float)) {
    eng::Scheduler::getInstance()->schedule(this, delayed, {.interval = 0.1F});
}

void UserSystemManager::loginCallback(eng::Ref* object) {
    // Overwrites a result still waiting: of two logins that arrive before the timer fires, the
    // handler sees the second.
    _loginResult = dictionaryIn(object);
    arm(&UserSystemManager::delayLoginCallback);
}

void UserSystemManager::logoutCallback(eng::Ref*) {
    arm(&UserSystemManager::delayLogoutCallback);
}

void UserSystemManager::payCallback(eng::Ref* object) {
    _purchaseResult = dictionaryIn(object);
    arm(&UserSystemManager::delayPayCallback);
}

void UserSystemManager::extraAPICallback(eng::Ref* object) {
    _extraResult = dictionaryIn(object);
    deliverStored(_extraResult, _extraHandler);
}

void UserSystemManager::switchAccountCallback(eng::Ref* object) {
    _switchAccountResult = dictionaryIn(object);
    arm(&UserSystemManager::delaySwitchAccountCallback);
    LogE("usersystem switchAccountCallback");
}

void UserSystemManager::changeAccountCallback(eng::Ref* object) {
    _changeAccountResult = dictionaryIn(object);
    arm(&UserSystemManager::delayChangeAccountCallback);
    LogE("usersystem changeAccountCallback");
}

void UserSystemManager::delayLoginCallback(float) {
    // Unscheduled before the handler runs. Done afterwards, it would also cancel a timer armed for
    // a result that came during the call.
    eng::Scheduler::getInstance()->unschedule(this, &UserSystemManager::delayLoginCallback);
    deliverStored(_loginResult, _loginHandler);
}

void UserSystemManager::delayLogoutCallback(float) {
    eng::Scheduler::getInstance()->unschedule(this, &UserSystemManager::delayLogoutCallback);
    // A logout carries no data, so nothing is stored for it and the handler gets no argument.
    _logoutHandler.call();
}

void UserSystemManager::delayPayCallback(float) {
    eng::Scheduler::getInstance()->unschedule(this, &UserSystemManager::delayPayCallback);
    // Both are taken out first, as deliverStored does.
    const eng::RefPtr<QZProduct> product = std::exchange(_pendingProduct, nullptr);
    // Taken out even when no product is pending, so that an old result cannot be delivered to a
    // later purchase.
    const eng::RefPtr<eng::Dictionary> result = std::exchange(_purchaseResult, nullptr);
    if (!product || product->getHandler() == 0) {
        return;
    }
    deliver(product->getScriptHandler(), result.get());
    // A product that the handler bought again waits for its next result.
    if (_pendingProduct.get() != product.get()) {
        // If the handler of product A buys A again, A is pending once more and keeps its handler.
        // If it buys B or nothing, the handler of A is released.
        product->clearHandler();
    }
}

void UserSystemManager::delaySwitchAccountCallback(float) {
    eng::Scheduler::getInstance()->unschedule(this, &UserSystemManager::delaySwitchAccountCallback);
    deliverStored(_switchAccountResult, _switchAccountHandler, "usersystem delaySwitchAccountCallback");
}

void UserSystemManager::delayChangeAccountCallback(float) {
    eng::Scheduler::getInstance()->unschedule(this, &UserSystemManager::delayChangeAccountCallback);
    deliverStored(_changeAccountResult, _changeAccountHandler, "usersystem delayChangeAccountCallback");
}
