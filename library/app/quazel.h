#pragma once

#include "engine/core/ref.h"

// The app object: it starts the game, and restarts it within the process. Main thread.
class Quazel : public eng::Ref {
public:
    enum ScriptType { kScriptPacks = 1, kScriptFiles = 2, kScriptSources = 3, kScriptPackage = 4 };

    static Quazel* getInstance();

    // The start-up sequence, for the launch and for every restart. No script may be running.
    void run();
    // Drops the app's services now, and has the next pass of the main loop purge the engine and run().
    // Nothing while run() closes the game before it: a finalizer of that game has no game to restart.
    void purgeGame();
    // A step of every purge, after the app's own, for a part that keeps an object of one game for the
    // whole process. Steps run in the order of their adding; one added again is not added twice. Main
    // thread, or while the library loads.
    static void addPurgeStep(void (*step)());
    // After an update of the app, removes the updates of the old version. False, and then no script is to
    // run, if there is no usable storage.
    bool checkFirstStart();

    // Starts the RMI layer, once in a process, and its pump. Always true.
    bool initRMI();
    // Removes the pump; the RMI layer stays.
    static void destroyRMInstance();

    static std::string getBaseAppVersion();
    static int getBaseResVersion() { return 200; }
    // Decided once in a process: plain files if the update directory has their folder, or else packs.
    static int getLuaScriptType();
    static std::string getLuaDirectory();

    // From the app's configuration.
    static std::string getLoginKey();
    static std::string getLogKey();
    // The log key: the shop has no key of its own.
    static std::string getShopKey();
    static std::string getEncryptKey();
    static std::string getScriptPackKey();

private:
    void removeStaleUpdates(const std::string& updateDirectory);
};
