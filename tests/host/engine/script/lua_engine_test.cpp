/*
 * Exercises the engine that owns the Lua state: calls from C++ into script functions, the
 * reporting of their errors, and the lifetime of handlers. A test makes a handler from a Lua
 * expression, calls it, and looks at the number returned, at the Lua stack, and at the recorded
 * reports. The engine is destroyed around each test, so ids and handlers that outlast a state can
 * be tried on the next one.
 */
#include "engine/script/lua_engine.h"

#include "engine/core/hooks.h"
#include "engine/core/scoped_value.h"
#include "engine/core/values.h"
#include "engine/scene/scene.h"
#include "tests/support/lua_run.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

using eng::LuaEngine;
using eng::ScriptHandler;
using support::runLua;

// Global because the hook is a plain function pointer, so the lambda that fills this list cannot
// capture anything.
std::vector<std::string> reports;

// Each test starts with a new Lua state, whose errors it records.
class LuaEngineTest : public testing::Test {
protected:
    void SetUp() override {
        // The order matters: destroying the old engine can still run script code, and an error
        // from it must not count for the coming test.
        LuaEngine::destroyInstance();
        reports.clear();
    }
    void TearDown() override { LuaEngine::destroyInstance(); }

    // The handler of the function that the expression gives.
    static ScriptHandler handlerOf(const std::string& expression) {
        lua_State* state = LuaEngine::getInstance()->getMainState();
        EXPECT_EQ(luaL_dostring(state, ("return " + expression).c_str()), 0);
        // The handler has its own hold on the function, so the stack slot can be popped and the
        // stack is left as it was.
        ScriptHandler handler(LuaEngine::existing()->addScriptHandler(state, -1));
        lua_pop(state, 1);
        return handler;
    }

    // As a member it is in place before SetUp and lasts until after TearDown, so errors during
    // both are recorded too.
    const eng::ScopedValue<void (*)(const std::string&)> recording{
        eng::hooks.reportError, [](const std::string& text) { reports.push_back(text); }};
};

TEST_F(LuaEngineTest, ACallGivesANumberForTheResult) {
    // Booleans give 1 or 0, and fractions are cut toward zero, so -3.9 gives -3. A number too
    // large stops at INT_MAX, and NaN gives 0. A string is not converted, even '5', and of several
    // results the first counts.
    const std::pair<const char*, int> cases[] = {
        {"true", 1}, {"false", 0}, {"2.7", 2}, {"-3.9", -3},      {"1e20", INT_MAX}, {"0/0", 0},
        {"'5'", 0},  {"{}", 0},    {"nil", 0}, {"error('x')", 0}, {"1, 2", 1},
    };
    for (const auto& [returned, result] : cases) {
        EXPECT_EQ(handlerOf(std::string("function() return ") + returned + " end").call(), result)
            << returned;
    }
}

TEST_F(LuaEngineTest, ACallLeavesTheStackAsItFoundIt) {
    lua_State* state = LuaEngine::getInstance()->getMainState();
    // Two values lie below the calls, so that a call which pops too much is noticed as well as one
    // that leaves something behind.
    lua_pushliteral(state, "below");
    lua_pushinteger(state, 7);
    // These return as many values as they get, fail, and return 100 values at once.
    const char* functions[] = {"function(...) return ... end", "function() error('x') end",
                               "function() local t = {} for i = 1, 100 do t[i] = i end return unpack(t) end"};
    for (const char* function : functions) {
        handlerOf(function).call({1, 2.5, "three", true});
        EXPECT_EQ(lua_gettop(state), 2) << function;
    }
    // An id that names no function must not disturb the stack either, nor may an error that goes
    // through the script's own error handler.
    LuaEngine::existing()->executeFunctionByHandler(123456, {});
    runLua("__errorTraceback__ = function(e) return e end");
    handlerOf("function() error('x') end").call();
    EXPECT_EQ(lua_gettop(state), 2);
    EXPECT_EQ(lua_tointeger(state, 2), 7);
    EXPECT_STREQ(lua_tostring(state, 1), "below");
}

TEST_F(LuaEngineTest, ErrorsAreReportedWhateverTheyAre) {
    // Level 0 keeps Lua from putting a position in front of the message. A `__tostring` that fails
    // itself falls back to the type of the value. The recursion adds 1 to its result because a
    // plain `return f()` would be a tail call, which never fills the stack.
    const std::pair<const char*, const char*> cases[] = {
        {"function() error('boom', 0) end", "[LUA ERROR] boom"},
        {"function() error(42, 0) end", "[LUA ERROR] 42"},
        {"function() error({}) end", "[LUA ERROR] (error object is a table value)"},
        {"function() error() end", "[LUA ERROR] (error object is a nil value)"},
        {"function() error(setmetatable({}, {__tostring = function() return 'told' end})) end",
         "[LUA ERROR] told"},
        {"function() error(setmetatable({}, {__tostring = function() error('again') end})) end",
         "[LUA ERROR] (error object is a table value)"},
        {"function() local function f() return 1 + f() end return f() end", "stack overflow"},
    };
    for (const auto& [function, report] : cases) {
        reports.clear();
        EXPECT_EQ(handlerOf(function).call(), 0);
        ASSERT_EQ(reports.size(), 1U) << function;
        // Only a part is compared, since the report may hold more, such as the position before
        // "stack overflow".
        EXPECT_NE(reports[0].find(report), std::string::npos) << reports[0];
    }
}

// During the halving, `fits` is a depth that worked and `fails` one taken to overflow; the first
// middle is 5000000. When they are neighbours, `fits` is the last depth that still reaches the
// notification, with next to no stack left for the report.
TEST_F(LuaEngineTest, AnErrorIsReportedAtTheBottomOfAFullStack) {
    // The deepest recursion whose bottom reaches the binding, found by halving; the handler fails there.
    runLua(R"(
        local centre = eng.NotificationCenter:getInstance()
        centre:addScriptObserver(function(name) error(name, 0) end, 'deep')
        local function down(n) if n == 0 then centre:postNotification('deep') return 0 end return 1 + down(n - 1) end
        local fits, fails = 1, 10000000
        while fails - fits > 1 do
            local middle = math.floor((fits + fails) / 2)
            if pcall(down, middle) then fits = middle else fails = middle end
        end
        depth = fits
        function again() return pcall(down, depth) end)");
    // The search itself reached the bottom many times and left a report for each, so only the run
    // below may count.
    reports.clear();
    // The depth check makes sure that the search found a real limit. `and` keeps just the first of
    // pcall's results.
    EXPECT_EQ(runLua("return depth > 10000 and again()"), "true");
    EXPECT_EQ(reports, std::vector<std::string>{"[LUA ERROR] deep"});
}

TEST_F(LuaEngineTest, TheScriptsErrorHandlerTakesTheErrorsInstead) {
    runLua("seen = {} __errorTraceback__ = function(e) seen[#seen + 1] = tostring(e) return e end");
    handlerOf("function() error('boom', 0) end").call();
    handlerOf("function() local function f() return 1 + f() end return f() end").call();
    // Both errors, the overflow included, went to the script's function, and none to the hook.
    EXPECT_TRUE(reports.empty());
    EXPECT_EQ(runLua("return seen[1] .. ' ' .. #seen"), "boom 2");

    // When the handler fails itself, the library reports.
    runLua("__errorTraceback__ = function(e) error('worse') end");
    handlerOf("function() error('boom') end").call();
    EXPECT_EQ(reports.size(), 1U);
}

TEST_F(LuaEngineTest, ABadHandlerIdIsReportedOnlyWhenItIsNotStale) {
    // This id was not given out by the state, which counts as a mistake and is reported. An id
    // from an earlier state stays silent, as HandlerIdsOutliveTheirStateHarmlessly shows.
    LuaEngine::getInstance()->executeFunctionByHandler(999999, {});
    EXPECT_EQ(reports, std::vector<std::string>{
                           "[LUA ERROR] function refid '999999' does not reference a Lua function"});
    // With a map or a table, 0 is no handler.
    EXPECT_EQ(LuaEngine::existing()->executeFunctionByHandlerWithTable(0, eng::RefMap()), 0);
    EXPECT_EQ(LuaEngine::existing()->executeFunctionByHandlerWithTable(0, LuaEngine::ValueTable()), 0);
    EXPECT_EQ(reports.size(), 1U);
}

TEST_F(LuaEngineTest, AGlobalFunctionTakesAnObjectOrATable) {
    // Notes how many arguments came and then the `count` field of a table or the type of anything
    // else, so {count = 3} gives "1 3". An empty table from C++ is passed as no argument at all,
    // hence "0 nil".
    runLua(R"(function record(...)
        local first = ...
        seen = select('#', ...) .. ' ' .. (type(first) == 'table' and first.count or tolua.type(first))
        return 7
    end
    notAFunction = 5)");
    LuaEngine* engine = LuaEngine::existing();
    eng::Node* scene = eng::Scene::create();
    const struct {
        int result;
        const char* seen;
        int (*call)(LuaEngine&, eng::Ref*);
    } cases[] = {
        {7, "1 eng.Scene",
         [](LuaEngine& lua, eng::Ref* object) {
             return lua.executeGlobalFunctionWithObject("record", object);
         }},
        {7, "1 3",
         [](LuaEngine& lua, eng::Ref*) {
             return lua.executeGlobalFunctionWithTable("record", {{"count", eng::Integer::create(3)}});
         }},
        {7, "0 nil",
         [](LuaEngine& lua, eng::Ref*) { return lua.executeGlobalFunctionWithTable("record", {}); }},
        {0, "",
         [](LuaEngine& lua, eng::Ref* object) {
             return lua.executeGlobalFunctionWithObject("notAFunction", object);
         }},
        {0, "", [](LuaEngine& lua, eng::Ref*) { return lua.executeGlobalFunctionWithTable("absent", {}); }},
    };
    lua_State* state = engine->getMainState();
    for (const auto& [result, seen, call] : cases) {
        // Cleared so that a case whose function is not run leaves "", not the text of the case
        // before.
        runLua("seen = ''");
        EXPECT_EQ(call(*engine, scene), result) << seen;
        EXPECT_EQ(runLua("return seen"), seen);
        EXPECT_EQ(lua_gettop(state), 0) << seen;
    }
    // A global that is absent or no function gives 0 without a report.
    EXPECT_TRUE(reports.empty());
}

TEST_F(LuaEngineTest, BytesAndDoublesArePushedAsTheyAre) {
    LuaEngine* engine = LuaEngine::getInstance();
    lua_State* state = engine->getMainState();
    // The zero in the middle would end a C string, so the length is read back too and the expected
    // string is built with its size of 3.
    const unsigned char bytes[] = {'a', 0, 0xFF};
    engine->pushBytes(bytes);
    // 0.1 would come back changed if it passed through a float on the way.
    engine->pushDouble(0.1);
    EXPECT_EQ(lua_tonumber(state, -1), 0.1);
    size_t length = 0;
    const char* text = lua_tolstring(state, -2, &length);
    EXPECT_EQ(std::string(text, length), std::string("a\0\xFF", 3));
    lua_pop(state, 2);
}

TEST_F(LuaEngineTest, HandlerIdsOutliveTheirStateHarmlessly) {
    // Held by pointer so that it can be destroyed at a chosen moment, after the new state exists.
    auto old = std::make_unique<ScriptHandler>(handlerOf("function() return 1 end"));
    const int oldId = old->getId();
    old->call();
    LuaEngine::destroyInstance();

    const ScriptHandler fresh = handlerOf("function() return 2 end");
    // Numbering goes on across states; if it began again, the old id could name the new state's
    // function.
    EXPECT_GT(fresh.getId(), oldId);
    EXPECT_FALSE(*old);
    EXPECT_EQ(old->call(), 0);
    EXPECT_EQ(LuaEngine::existing()->executeFunctionByHandler(oldId, {}), 0);
    const long count = LuaEngine::existing()->getHandlerCount();
    old = nullptr;
    // Destroying the stale handler must not release anything in the new state, whose count stays
    // the same.
    EXPECT_EQ(LuaEngine::existing()->getHandlerCount(), count);
    EXPECT_EQ(fresh.call(), 2);
    EXPECT_TRUE(reports.empty());
}

TEST_F(LuaEngineTest, ReleasedIdsAreNotGivenAgain) {
    // The temporary handler dies at the end of the statement and releases its id, yet the next one
    // is higher.
    const int first = handlerOf("print").getId();
    const int second = handlerOf("print").getId();
    EXPECT_GT(second, first);
    EXPECT_EQ(LuaEngine::existing()->getHandlerCount(), 0);
}

// Calls its handler when it dies.
class Caller : public eng::Ref {
public:
    // Keeps a reference to `result`, which must therefore outlive the object.
    Caller(ScriptHandler handler, int& result) : _handler(std::move(handler)), _result(result) {}
    ~Caller() override { _result = _handler.call(); }

private:
    ScriptHandler _handler;
    int& _result;
};

TEST_F(LuaEngineTest, ThePoolIsDrainedWhileTheOldStateStillRuns) {
    int result = 0;
    eng::autoreleased(eng::makeRef<Caller>(handlerOf("function() return 5 end"), result));
    // The pool holds the last reference, so the Caller dies in here. Were the state closed first,
    // its handler would be stale and the result 0 instead of 5.
    LuaEngine::destroyInstance();
    EXPECT_EQ(result, 5);
}

TEST_F(LuaEngineTest, AHandlerThatCallsItselfThroughTheLibraryStops) {
    runLua(R"(
        depth = 0
        local centre = eng.NotificationCenter:getInstance()
        centre:addScriptObserver(function() depth = depth + 1 centre:postNotification('again') end, 'again')
        centre:postNotification('again'))");
    // Each level passes through native code, so this stops far sooner than the recursion in Lua
    // alone, which gets beyond 10000.
    EXPECT_EQ(runLua("return depth > 10 and depth < 1000"), "true");
    ASSERT_FALSE(reports.empty());
    EXPECT_NE(reports[0].find("stack overflow"), std::string::npos) << reports[0];
}

} // namespace
