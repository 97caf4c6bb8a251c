#pragma once

#include "engine/core/ref.h"
#include "engine/script/script_handler.h"

// Local notifications through the Java side, and the script's handler of an opened one. Main thread,
// but for notifyOpened().
class QZPushNotificationCenter : public eng::Ref {
public:
    // Made on first use; never destroyed.
    static QZPushNotificationCenter* getInstance();
    bool init() { return true; }

    // The values go to Java as they are; their units and formats are the Java side's.
    void active();
    void addLocalNotificationSinceTime(int time, const char* text);
    void addLocalNotificationAtNextTime(const char* first, const char* second, const char* third);
    void setInvalidNotificationTimeInterval(const char* text, int interval);
    void removeAllNotificationForLua();
    // This platform names no sound, and tells the centre nothing of the app's life cycle.
    void setNotificationSoundName(const char*) {}
    void applicationWillResignActive(eng::Ref*) {}
    void applicationDidBecomeActive(eng::Ref*) {}

    // Runs the handler, if there is one, with {flag = flag}. It stays registered.
    void excuteNotificationHandle(bool flag);
    void registerNotificationHandle(eng::ScriptHandler handler) { _handler = std::move(handler); }

    // A notification was opened. Any thread: the handler runs on the main thread, in the order of the
    // calls.
    static void notifyOpened();

private:
    eng::ScriptHandler _handler;
};
