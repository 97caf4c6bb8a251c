/*
 * Measures what the script binding costs in time and in leftover table entries. The first
 * benchmark puts a hand-written C function beside the bound method on the same class, then runs
 * two Lua loops that differ only in which one they call. The second creates many short-lived
 * objects and handlers and compares the engine's counts before, at their highest and afterwards.
 * Both run their scripts through Chunk, which compiles the code once so that parsing stays out of
 * the repeated calls.
 */
#include "bench/support/measure.h"
#include "engine/scene/node.h"
#include "engine/script/module.h"

#include <tolua++.h>

namespace {

using eng::LuaEngine;

constexpr int kCalls = 100'000;

// The plain way: the same checks as the binding scheme makes, written out by hand.
int handSetTag(lua_State* state) {
    tolua_Error error;
    if (!tolua_isusertype(state, 1, "eng.Node", 0, &error)) {
        tolua_error(state, "#ferror in function 'handSetTag'.", &error);
        return 0;
    }
    // tolua hands back a void pointer, which is read as a Ref first and only then cast down to
    // Node.
    auto* node = static_cast<eng::Node*>(static_cast<eng::Ref*>(tolua_tousertype(state, 1, nullptr)));
    if (!node) {
        luaL_error(state, "invalid 'cobj' in function 'handSetTag'");
    }
    // With another number of arguments, or a second one that is not a number, the call leaves the
    // tag alone and raises no error.
    if (lua_gettop(state) == 2 && tolua_isnumber(state, 2, 0, &error)) {
        const double tag = tolua_tonumber(state, 2, 0);
        // The cast cuts off the fraction, so the bounds lie one outside int's range and are
        // exclusive: 2147483647.5 passes and becomes 2147483647, while 2147483648 is refused. NaN
        // fails both comparisons.
        if (tag > -2147483649.0 && tag < 2147483648.0) {
            node->setTag(static_cast<int>(tag));
        }
    }
    return 0;
}

// A compiled chunk, kept in the registry.
class Chunk {
public:
    explicit Chunk(const char* code) : _state(LuaEngine::getInstance()->getMainState()) {
        luaL_loadstring(_state, code);
        // luaL_ref pops the compiled function and returns the registry key under which operator()
        // finds it again.
        _reference = luaL_ref(_state, LUA_REGISTRYINDEX);
    }
    void operator()() const {
        lua_rawgeti(_state, LUA_REGISTRYINDEX, _reference);
        if (lua_pcall(_state, 0, 0, 0) != 0) {
            throw std::runtime_error(lua_tostring(_state, -1));
        }
    }

private:
    lua_State* const _state;
    int _reference;
};

// Goal: a ratio of at most 1.2, and no allocation.
void ScalarMethodAgainstHandWritten(benchmark::State& state) {
    lua_State* lua = LuaEngine::getInstance()->getMainState();
    // The function goes into the metatable of eng.Node, so that scripts reach it with the same
    // method syntax as setTag.
    luaL_getmetatable(lua, "eng.Node");
    lua_pushcfunction(lua, handSetTag);
    lua_setfield(lua, -2, "handSetTag");
    lua_pop(lua, 1);
    // The global and the extra retain() keep this one node alive for all the runs below.
    luaL_dostring(lua, "node = eng.Node:create() node:retain()");
    const Chunk bound("for i = 1, 100000 do node:setTag(i) end");
    const Chunk hand("for i = 1, 100000 do node:handSetTag(i) end");
    bound();
    hand();
    bench::compare(state, bound, hand);
    // One run of the chunk makes kCalls calls, so the constant must match the loop bound written
    // in the script; 50 allocations in a run would show as 0.0005.
    state.counters["allocations per call"] = static_cast<double>(bench::allocationsOf(bound)) / kCalls;
}
BENCHMARK(ScalarMethodAgainstHandWritten);

// Holds one handler, which a script replaces.
class Holder : public eng::Ref {
public:
    void setHandler(eng::ScriptHandler handler) { _handler = std::move(handler); }

private:
    eng::ScriptHandler _handler;
};

// Goal: both counts end where they began.
void ReferenceTablesShrinkBack(benchmark::State& state) {
    LuaEngine* engine = LuaEngine::getInstance();
    eng::Module module(engine->getMainState(), "bench");
    module.type<Holder, eng::Ref>("Holder").constructor().method("setHandler", &Holder::setHandler);
    const Chunk objects("for i = 1, 100000 do eng.Node:create() end");
    // Each function captures its own i, so every round passes a new function object and replaces
    // the handler set before it.
    const Chunk handlers(
        "local h = Holder:new() for i = 1, 100000 do h:setHandler(function() return i end) end");
    const long objectsBefore = engine->getObjects().countKnownObjects();
    const long handlersBefore = engine->getHandlerCount();
    long objectsMost = 0;
    long handlersMost = 0;
    for ([[maybe_unused]] const auto iteration : state) {
        objects();
        handlers();
        // The peaks are read before the autorelease pool is drained, while objects waiting in it
        // can still be counted.
        objectsMost = std::max(objectsMost, engine->getObjects().countKnownObjects());
        handlersMost = std::max(handlersMost, engine->getHandlerCount());
        eng::drainAutoreleasePool();
    }
    state.counters["objects before"] = static_cast<double>(objectsBefore);
    state.counters["objects most"] = static_cast<double>(objectsMost);
    state.counters["objects after"] = static_cast<double>(engine->getObjects().countKnownObjects());
    state.counters["handlers before"] = static_cast<double>(handlersBefore);
    state.counters["handlers most"] = static_cast<double>(handlersMost);
    state.counters["handlers after"] = static_cast<double>(engine->getHandlerCount());
}
BENCHMARK(ReferenceTablesShrinkBack)->Iterations(3);

} // namespace
