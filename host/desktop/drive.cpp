/*
 * Lets a Lua file steer the frame loop by yielding to it. start builds the table `drive` and loads
 * the file into a coroutine; resume runs that until a function such as frames or touch stores a
 * request and yields; the caller carries the request out and resumes again. The other functions
 * act or answer at once, without a yield. The functions find their Drive through a raw pointer, so
 * it must stay at its address for as long as Lua can call them.
 */
#include "desktop/drive.h"

#include "desktop/static_call.h"
#include "engine/core/director.h"
#include "engine/core/event_dispatcher.h"
#include "engine/core/scheduler.h"
#include "engine/images/png_writer.h"
#include "engine/render/texture_2d.h"
#include "engine/script/lua_engine.h"

#include <GLES2/gl2.h>
#include <lua.hpp>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <stdexcept>

namespace desktop {
namespace {

constexpr double kDefaultFrameMilliseconds = 16;

// The calls that need no native code of their own.
constexpr const char* kPrelude = R"lua(
local drive = ...
function drive.scene()
    local scene = eng.Scene:create()
    eng.Director:getInstance():replaceScene(scene)
    drive._enterScene()
    return scene
end
function drive.tap(x, y)
    drive.touch("down", x, y)
    drive.touch("up", x, y)
end
function drive.wait(condition, seconds)
    seconds = seconds or 10
    local deadline = drive._now() + seconds
    while not condition() do
        if drive._now() > deadline then
            error("drive.wait: not true after " .. seconds .. " s", 2)
        end
        drive._realFrame()
    end
end
)lua";

// The entries of a folder of /proc/self; -1 when it cannot be read.
double entriesOf(const char* folder) {
    // With the error code, a folder that cannot be opened gives -1 instead of a C++ exception in
    // the middle of a Lua call.
    std::error_code failed;
    std::filesystem::directory_iterator entries(folder, failed);
    if (failed) {
        return -1;
    }
    return static_cast<double>(std::distance(entries, std::filesystem::directory_iterator()));
}

} // namespace

Drive::Drive(std::filesystem::path file, JavaHost& java, Surface& surface)
    : _file(std::move(file)), _java(java), _surface(surface) {}

Drive& Drive::from(lua_State* state) {
    // Upvalue 1 is the pointer that start binds to each function, so this works only inside
    // functions registered there.
    return *static_cast<Drive*>(lua_touserdata(state, lua_upvalueindex(1)));
}

bool Drive::restartIfNewState() {
    eng::LuaEngine* engine = eng::LuaEngine::existing();
    // The serial tells Lua states apart, where a pointer could not: a new engine may get the
    // address of the old one.
    if (!engine || engine->getSerial() == _serial) {
        return false;
    }
    // Stored before the start, so a file that does not load is not loaded again at every call for
    // the same state.
    _serial = engine->getSerial();
    start(engine->getMainState());
    return true;
}

void Drive::start(lua_State* main) {
    // The file sees this number as drive.boots: 1 at its first run, 2 after one restart. It can
    // tell from it which part of its work comes next.
    ++_boots;
    lua_newtable(main);
    const luaL_Reg functions[] = {{"frames", frames},
                                  {"_realFrame", realFrame},
                                  {"_now", now},
                                  {"touch", touch},
                                  {"_enterScene", enterScene},
                                  {"stats", stats},
                                  {"background", background},
                                  {"foreground", foreground},
                                  {"java", callStaticJava},
                                  {"surface", surface},
                                  {"pixel", pixel},
                                  {"screenshot", screenshot}};
    for (const luaL_Reg& function : functions) {
        // The pointer becomes the closure's only upvalue. The closure then lies on top of the
        // table, hence the index -2, and lua_setfield pops it.
        lua_pushlightuserdata(main, this);
        lua_pushcclosure(main, function.func, 1);
        lua_setfield(main, -2, function.name);
    }
    lua_pushinteger(main, _boots);
    lua_setfield(main, -2, "boots");
    if (luaL_loadstring(main, kPrelude) != 0) {
        throw std::logic_error(lua_tostring(main, -1));
    }
    // The stack holds the table and the compiled prelude; a copy of the table becomes the
    // prelude's argument. The call removes the prelude and the copy, which leaves the table on top
    // for lua_setglobal.
    lua_pushvalue(main, -2);
    lua_call(main, 1, 0);
    lua_setglobal(main, "drive");

    // The registry keeps the coroutine for as long as its state lives.
    _thread = lua_newthread(main);
    luaL_ref(main, LUA_REGISTRYINDEX);
    // On success the compiled file stays on the coroutine's stack, where the first lua_resume
    // finds it. On failure the message is kept and the thread is null, so resume reports Raised
    // with this error.
    if (luaL_loadfile(_thread, _file.c_str()) != 0) {
        _error = lua_tostring(_thread, -1);
        _thread = nullptr;
    }
}

Drive::Status Drive::resume() {
    if (!_thread) {
        return Status::Raised;
    }
    // The first call starts the file and later ones continue it after its last yield. No values
    // are passed in, so functions that yield return nothing to the file.
    const int status = lua_resume(_thread, 0);
    if (status == LUA_YIELD) {
        return Status::Yielded;
    }
    if (status == 0) {
        return Status::Returned;
    }
    // Null when the error value is neither a string nor a number, for example a table.
    const char* message = lua_tostring(_thread, -1);
    // The coroutine's stack is where the error happened.
    lua_State* main = eng::LuaEngine::existing()->getMainState();
    // The text is built on the main state's stack, then copied and popped, so that stack ends as
    // it was.
    luaL_traceback(main, _thread, message ? message : "(an error that is no text)", 0);
    _error = lua_tostring(main, -1);
    lua_pop(main, 1);
    return Status::Raised;
}

int Drive::frames(lua_State* state) {
    Drive& drive = from(state);
    const double count = luaL_checknumber(state, 1);
    const double milliseconds = luaL_optnumber(state, 2, kDefaultFrameMilliseconds);
    // The upper bound keeps the cast to int in range, and NaN fails too because its comparisons
    // are false. A fraction is cut off: 2.7 asks for 2 frames.
    luaL_argcheck(state, count >= 0 && count < 1e9, 1, "a count of frames");
    luaL_argcheck(state, milliseconds >= 0 && milliseconds < 1e9, 2, "milliseconds of a frame");
    // Milliseconds become microseconds, so the default of 16 gives 16000. The whole request is
    // replaced, which also clears the touch of an earlier one.
    drive._request = {Request::Kind::Frames, static_cast<int>(count),
                      static_cast<long long>(milliseconds * 1000), std::nullopt};
    return lua_yield(state, 0);
}

int Drive::realFrame(lua_State* state) {
    // The 0 is no frame time: for this kind the frame loop measures the time itself.
    from(state)._request = {Request::Kind::RealFrame, 1, 0, std::nullopt};
    return lua_yield(state, 0);
}

int Drive::now(lua_State* state) {
    using namespace std::chrono;
    // The clock's starting point is arbitrary, so only differences between two readings mean
    // something, as in the deadline of drive.wait.
    lua_pushnumber(state, duration<double>(steady_clock::now().time_since_epoch()).count());
    return 1;
}

int Drive::enterScene(lua_State*) {
    eng::Director::getInstance()->enterNextScene();
    return 0;
}

int Drive::stats(lua_State* state) {
    // Room for the eight fields below. Each lua_setfield pops its value, so the table is on top
    // again at the end and becomes the result.
    lua_createtable(state, 0, 8);
    lua_pushnumber(state, static_cast<double>(eng::Ref::getLiveCount()));
    lua_setfield(state, -2, "objects");
    lua_pushnumber(state,
                   static_cast<double>(eng::Director::getInstance()->getRenderer()->getDrawnBatches()));
    lua_setfield(state, -2, "drawCalls");
    lua_pushnumber(state, static_cast<double>(eng::Texture2D::getLiveCount()));
    lua_setfield(state, -2, "textures");
    lua_pushnumber(state, static_cast<double>(eng::LuaEngine::existing()->getHandlerCount()));
    lua_setfield(state, -2, "handlers");
    lua_pushnumber(state, static_cast<double>(eng::EventDispatcher::getInstance()->getTouchListenerCount()));
    lua_setfield(state, -2, "listeners");
    lua_pushnumber(state, static_cast<double>(eng::Scheduler::getInstance()->getScheduledCount()));
    lua_setfield(state, -2, "scheduled");
    // The reading of the folder holds one descriptor of its own.
    lua_pushnumber(state, entriesOf("/proc/self/fd"));
    lua_setfield(state, -2, "descriptors");
    lua_pushnumber(state, entriesOf("/proc/self/task"));
    lua_setfield(state, -2, "threads");
    return 1;
}

// The frame pixel, from the lower left corner, of the world point at `index` and the one after it.
eng::Point pixelOf(lua_State* state, int index) {
    const eng::Point world{static_cast<float>(luaL_checknumber(state, index)),
                           static_cast<float>(luaL_checknumber(state, index + 1))};
    const eng::Point pixels = eng::GLView::getInstance()->toPixels(world);
    const eng::Size frame = eng::GLView::getInstance()->getFrameSize();
    // Rounded down, not towards zero: -0.5 becomes -1 and is refused below, where a plain cast
    // would make it pixel 0.
    const float x = std::floor(pixels.x);
    const float y = std::floor(pixels.y);
    // The upper bounds are exclusive: a frame of 960x640 has the pixels 0 to 959 and 0 to 639. An
    // error names the first of the two arguments, even when the second is the one outside.
    luaL_argcheck(state, x >= 0 && x < frame.width && y >= 0 && y < frame.height, index,
                  "a point inside the frame");
    return {x, y};
}

int Drive::touch(lua_State* state) {
    constexpr std::pair<std::string_view, TouchInput::Phase> kPhases[] = {
        {"down", TouchInput::Phase::Down},
        {"move", TouchInput::Phase::Move},
        {"up", TouchInput::Phase::Up},
        {"cancel", TouchInput::Phase::Cancel}};
    const std::string_view name = luaL_checkstring(state, 1);
    const auto phase =
        std::ranges::find(kPhases, name, &std::pair<std::string_view, TouchInput::Phase>::first);
    // A failed check does not return, so `phase` is dereferenced below only when a name matched.
    luaL_argcheck(state, phase != std::end(kPhases), 1, "\"down\", \"move\", \"up\" or \"cancel\"");
    const eng::Point world{static_cast<float>(luaL_checknumber(state, 2)),
                           static_cast<float>(luaL_checknumber(state, 3))};
    // Called for its range check alone. The touch itself keeps the fraction of its position.
    pixelOf(state, 2);
    const double id = luaL_optnumber(state, 4, 0);
    luaL_argcheck(state, id >= 0 && id < 1e6 && id == std::floor(id), 4, "a finger id");
    // The view takes pixels from the top, as a window gives them.
    const eng::Point pixels = eng::GLView::getInstance()->toPixels(world);
    // In a frame 640 high, a point 100 pixels above the lower edge is 540 from the top.
    const float top = eng::GLView::getInstance()->getFrameSize().height - pixels.y;
    Drive& drive = from(state);
    // The touch goes to the view before this one frame, and the file continues after it. drive.tap
    // therefore takes two frames, one for "down" and one for "up".
    drive._request = {Request::Kind::Frames, 1, static_cast<long long>(kDefaultFrameMilliseconds * 1000),
                      TouchInput{phase->second, static_cast<int>(id), pixels.x, top}};
    return lua_yield(state, 0);
}

int Drive::pixel(lua_State* state) {
    const eng::Point at = pixelOf(state, 1);
    std::uint8_t rgba[4] = {};
    // Both pixelOf and the surface count from the lower left corner, so y is not turned over here
    // as it is in touch.
    from(state)._surface.readPixels(static_cast<int>(at.x), static_cast<int>(at.y), 1, 1, rgba);
    for (const std::uint8_t channel : rgba) {
        lua_pushinteger(state, channel);
    }
    return 4;
}

int Drive::screenshot(lua_State* state) {
    const char* path = luaL_checkstring(state, 1);
    const eng::Size frame = eng::GLView::getInstance()->getFrameSize();
    const auto width = static_cast<int>(frame.width);
    const auto height = static_cast<int>(frame.height);
    // The cast comes first so that the whole product is computed as size_t. A frame of 960x640
    // takes 2457600 bytes.
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(width) * height * 4);
    from(state)._surface.readPixels(0, 0, width, height, rgba.data());
    if (!eng::writePng(path, width, height, rgba)) {
        return luaL_error(state, "drive.screenshot: cannot write %s", path);
    }
    return 0;
}

int Drive::background(lua_State* state) {
    // Runs at once, without a yield: the activity has had its pause before the file's next
    // statement.
    from(state)._java.onPause();
    return 0;
}

int Drive::foreground(lua_State* state) {
    from(state)._java.onResume();
    return 0;
}

int Drive::surface(lua_State* state) {
    const eng::Size frame = eng::GLView::getInstance()->getFrameSize();
    from(state)._java.onSurfaceCreated(static_cast<int>(frame.width), static_cast<int>(frame.height));
    return 0;
}

} // namespace desktop
