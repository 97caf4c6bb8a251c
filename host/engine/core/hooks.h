#pragma once

#include <jni.h>

#include <string>

struct lua_State;

namespace eng {

class FileUtils;

// Where the engine calls the library, which fills these while it is loaded. Only makeFileUtils is required.
struct Hooks {
    // Called first at every initialisation of the surface.
    void (*start)(JNIEnv* env, jobject renderer) = nullptr;
    // Makes the platform's file utilities.
    FileUtils* (*makeFileUtils)() = nullptr;
    // Takes the writable path from the Java side. Any thread.
    void (*setExternalAssetPath)(const std::string& path) = nullptr;
    // The folder in which the file loader looks for modules.
    std::string (*scriptDirectory)() = nullptr;
    // Takes the text of an error in a script that has no error handler of its own.
    void (*reportError)(const std::string& text) = nullptr;
    // Registers Lua modules in a new state, after the engine's own.
    void (*registerModules)(lua_State* state) = nullptr;
    // Runs a binding, and turns the library's own exceptions into standard ones. It must not use
    // catch (...), which would also catch Lua's errors.
    int (*translateExceptions)(int (*binding)(lua_State*), lua_State* state) = nullptr;
    // A sound to be played has no file, and its name holds "Music/": takes the name from there on.
    void (*missingSound)(const std::string& name) = nullptr;
    // The name that an image load really reads, with remapping on or off. Main thread. Absent: the name.
    std::string (*remapImageName)(const std::string& name, bool remap) = nullptr;
    // Whether image loads remap their names when the caller does not say. Main thread.
    bool (*isImageRemapOn)() = nullptr;
    // The image shown in place of one that has no file, or cannot be decoded; empty for none.
    std::string (*defaultLoadingImage)() = nullptr;
    // An image to be loaded has no file, or cannot be decoded, or a sprite sheet or a bitmap font's
    // description cannot be read: takes its name or full path.
    void (*missingImage)(const std::string& path) = nullptr;
    // A line for the app's error log, which a script may mute. Absent: the system log, at error priority.
    void (*logError)(const std::string& line) = nullptr;
};

extern constinit Hooks hooks;

// Sets one hook when its static object is built.
struct HookSetter {
    template <class Function>
    HookSetter(Function*& hook, std::type_identity_t<Function*> function) {
        hook = function;
    }
};

} // namespace eng
