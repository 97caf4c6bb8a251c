#pragma once

#include "engine/core/ref.h"
#include "engine/script/script_handler.h"

#include <string>

// Taking or picking a photo through the Java side. Only the singleton's handler hears of captures; a
// manager made with `new` has a handler of its own that nothing calls. Main thread, but for
// notifyCaptured().
class QZCameraManager : public eng::Ref {
public:
    // Made on first use; never destroyed.
    static QZCameraManager* getInstance();
    bool init() { return true; }

    // The text goes to Java as it is.
    void openCamera(const char* text);
    void openAlbum(const char* text);

    void registerCapturedHandler(eng::ScriptHandler handler) { _handler = std::move(handler); }
    // Leaves the registered handler as it is.
    void unregisterHandler(eng::ScriptHandler) {}
    // 0 for none.
    int getCaptureHandler() const { return _handler.getId(); }

    // A capture ended, with the photo's path or, when `ok` is false, whatever path Java gave. Any thread:
    // the singleton's handler, if any, gets {capOK = ok, fullpath = path} on the main thread, in the
    // order of the calls. It stays registered.
    static void notifyCaptured(bool ok, std::string path);

private:
    eng::ScriptHandler _handler;
};
