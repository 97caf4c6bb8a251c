#pragma once

#include "desktop/java_host.h"
#include "desktop/surface.h"

#include <filesystem>
#include <optional>
#include <string>

struct lua_State;

namespace desktop {

// Runs a Lua file as a coroutine in the game's Lua state, with the table `drive` through which it
// moves the frames. It starts again in each new Lua state, after each restart. Main thread.
class Drive {
public:
    // What the file asks the frame loop for when it yields.
    struct Request {
        enum class Kind { Frames, RealFrame } kind = Kind::Frames;
        int frames = 0;
        long long microseconds = 0;
        // Handed to the view before the frames.
        std::optional<TouchInput> touch;
    };
    enum class Status { Yielded, Returned, Raised };

    // Reads the frames that `surface` keeps.
    Drive(std::filesystem::path file, JavaHost& java, Surface& surface);

    // Starts the file again if the game's Lua state is a new one. True if it did.
    bool restartIfNewState();
    // Runs the file until it yields, returns or raises; the error holds the traceback.
    Status resume();
    const Request& request() const { return _request; }
    const std::string& error() const { return _error; }

private:
    static Drive& from(lua_State* state);
    static int frames(lua_State* state);
    static int realFrame(lua_State* state);
    static int now(lua_State* state);
    static int enterScene(lua_State* state);
    static int stats(lua_State* state);
    static int touch(lua_State* state);
    static int pixel(lua_State* state);
    static int screenshot(lua_State* state);
    static int background(lua_State* state);
    static int foreground(lua_State* state);
    // The surface is made again, of the same size, as when the GL context was lost.
    static int surface(lua_State* state);

    void start(lua_State* main);

    const std::filesystem::path _file;
    JavaHost& _java;
    Surface& _surface;
    int _serial = 0;
    int _boots = 0;
    lua_State* _thread = nullptr;
    Request _request;
    std::string _error;
};

} // namespace desktop
