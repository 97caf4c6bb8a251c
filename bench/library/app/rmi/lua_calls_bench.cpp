/*
 * Compares echo calls made by a Lua script with the same calls made natively, both over one
 * session to a servant in this process. The script opens session 1 and defines `trip`, and the C++
 * side drives it through Lua globals while ticking the network. Both kinds run once as a warm-up
 * before the baselines are read, so the counters show what later calls leave behind. Calls go one
 * at a time: each waits for its reply before the next begins.
 */
#include "app/rmi/lua_session_manager.h"
#include "bench/support/measure.h"
#include "engine/script/lua_engine.h"
#include "framework/rmi/end_point.h"
#include "framework/rmi/object_adapter.h"
#include "tests/support/network.h"
#include "tests/support/rmi_peers.h"

#include <lua.hpp>

namespace {

using namespace cde;
using namespace cdf;
using namespace support;

constexpr int kTrips = 10'000;

// One echo call at a time, made by a script through the shared stream and the shared builder.
constexpr const char* kScript = R"(
    answered, connected = 0, 0
    local stream = CLuaCdeSerializestream:sharedJSCdeSerializestream()
    local builder = CLuaCdeOutgoing:sharedLuaCdeOutgoing()
    local function onReply()
        stream:readInt()
        stream:readString()
        answered = answered + 1
    end
    local function onError(code, message) error(message) end
    function trip()
        CLuaCdeSerializestream:sharedJSCdeSerializestream()
        builder:perpareInvoke(onReply, onError, 1, 10)
        stream:writeInt(0)
        stream:writeString('hi')
        builder:invokeAsyncInAMIF()
    end
    CLuaSessionManager:sharedLuaCdeSession():createSession(function(index, event) connected = event end, 1, ...)
)";

// A global that is missing or not a number reads as 0, so a wait on it goes on. The pop leaves the
// Lua stack as it was.
int globalInteger(lua_State* state, const char* name) {
    lua_getglobal(state, name);
    const auto value = static_cast<int>(lua_tointeger(state, -1));
    lua_pop(state, 1);
    return value;
}

// Goals: no handler id and nothing constructed after the warm-up. The ratio is that of a script's call
// to the same call made natively over the same session.
void ScriptCallsAgainstNativeCalls(benchmark::State& state) {
    Network network;
    CObjectAdapter::instance()->addObject("game", 0, new Servant(kEcho));
    const std::string url = network.listen("game")->getLocalAddress().toString();
    lua_State* lua = eng::LuaEngine::getInstance()->getMainState();
    luaL_loadstring(lua, kScript);
    // The address becomes the chunk's `...`, which the script hands on to createSession.
    lua_pushstring(lua, url.c_str());
    lua_pcall(lua, 1, 0, 0);
    network.runUntil([&] { return globalInteger(lua, "connected") == 1; });
    const auto session = CLuaSessionManager::sharedLuaCdeSession()->getSession(1);

    const bench::Work scriptTrips = [&] {
        for (int trip = 0; trip < kTrips; ++trip) {
            // Read before the call, so the reply shows as a change in the count. The network moves
            // on when ticked, hence the loop.
            const int answered = globalInteger(lua, "answered");
            lua_getglobal(lua, "trip");
            lua_pcall(lua, 0, 0, 0);
            while (globalInteger(lua, "answered") == answered) {
                network.tick(1);
            }
        }
    };
    const auto callObject = makeHandle<Call>();
    const bench::Work nativeTrips = [&] {
        for (int trip = 0; trip < kTrips; ++trip) {
            // The call object is reused; an ending left from the previous trip would end the wait
            // at once.
            callObject->endings.clear();
            call(session, kEcho, 0, "hi", callObject);
            while (callObject->endings.empty()) {
                network.tick(1);
            }
        }
    };
    // The number of objects that both pools have ever created. It stands still as long as they can
    // serve from what they hold.
    const auto constructed = [] {
        return CRMIObjectBind::Pool::instance()->created() + PooledStream::Pool::instance()->created();
    };
    scriptTrips();
    nativeTrips();
    const long handlers = eng::LuaEngine::getInstance()->getHandlerCount();
    const std::size_t warm = constructed();
    bench::compare(state, scriptTrips, nativeTrips);
    state.counters["handler_ids_left"] =
        static_cast<double>(eng::LuaEngine::getInstance()->getHandlerCount() - handlers);
    state.counters["constructed"] = static_cast<double>(constructed() - warm);
    // Runs the trips once more, after the counters above were read: 10,000 trips in 0.5 s give
    // 20,000 per second.
    state.counters["script_calls_per_s"] = kTrips / bench::secondsOf(scriptTrips);
    state.counters["native_calls_per_s"] = kTrips / bench::secondsOf(nativeTrips);
    state.counters["answered"] = globalInteger(lua, "answered");

    // The session manager is shared and outlives this function, so the session is dropped while
    // its network still exists.
    CLuaSessionManager::sharedLuaCdeSession()->abandon(1);
}
BENCHMARK(ScriptCallsAgainstNativeCalls)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
