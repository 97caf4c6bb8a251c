/*
 * Checks how native key and value pairs reach a Lua handler as one table and how the handler's
 * result comes back as an int. recorder() builds a handler that stores its argument in the global
 * `got` and returns its argument count, so a test can inspect both sides. The last test makes a
 * map from Lua instead.
 */
#include "engine-patches/qz_map.h"

#include "engine-patches/qz_array.h"
#include "engine/core/dictionary.h"
#include "engine/core/values.h"
#include "engine/scene/scene.h"
#include "tests/support/lua_run.h"

#include <gtest/gtest.h>

namespace {

using eng::makeRef;
using eng::RefPtr;
using support::runLua;

// Keeps what the handler gets in the global `got`, and returns the number of arguments.
eng::ScriptHandler recorder() {
    lua_State* state = eng::LuaEngine::getInstance()->getMainState();
    // Leaves the new function on top of the stack, where index -1 picks it up. The pop below
    // restores the stack once the handler is registered.
    luaL_dostring(state, "return function(...) got = ... return select('#', ...) end");
    eng::ScriptHandler handler(eng::LuaEngine::existing()->addScriptHandler(state, -1));
    lua_pop(state, 1);
    return handler;
}

TEST(QZMap, AnEmptyMapPassesNoArgument) {
    EXPECT_EQ(recorder().callWithTable({}), 0);
    // A null object adds no entry, so this map is empty as well and the handler is called without
    // a table.
    EXPECT_EQ(QZMap::call(recorder(), {{"absent", static_cast<eng::Ref*>(nullptr)}}), 0);
    EXPECT_EQ(QZMap::call(recorder(), {{"index", 1}}), 1);
}

TEST(QZMap, ValuesArriveAsLuaValuesAndObjectsUnderTheirDynamicType) {
    const auto strings = makeRef<eng::Array>();
    for (const char* text : {"a", "b", "c"}) {
        strings->addObject(makeRef<eng::String>(text).get());
    }
    const auto byName = makeRef<eng::Dictionary>();
    byName->setObject(makeRef<eng::Integer>(4).get(), "four");
    const auto byNumber = makeRef<eng::Dictionary>();
    // A number as key stays a number in Lua: got.byNumber[2] is 9, while got.byNumber['2'] is nil.
    byNumber->setObject(makeRef<eng::Integer>(9).get(), 2);
    const auto loop = makeRef<eng::Array>();
    // The array contains itself. Its Lua table must do the same, so that got.loop[1] is got.loop,
    // instead of being converted without end.
    loop->addObject(loop.get());
    // Held as a plain eng::Ref, so the type name "eng.Scene" seen in Lua must come from the object
    // and not from the pointer's static type.
    const RefPtr<eng::Ref> scene = makeRef<eng::Scene>();

    QZMap::call(recorder(), {{"self", scene.get()},
                             {"index", 3},
                             {"ratio", 1.5F},
                             {"precise", 2.25},
                             {"on", true},
                             {"name", "x"},
                             {"strings", strings.get()},
                             {"byName", byName.get()},
                             {"byNumber", byNumber.get()},
                             {"loop", loop.get()},
                             {"map", QZMap::create()}});
    // Ends the reference cycle so that the array can be freed. `got` has its own Lua table, which
    // the checks below can still read.
    loop->removeAllObjects();
    EXPECT_EQ(runLua("return table.concat({tolua.type(got.self), got.index, got.ratio, got.precise, "
                     "tostring(got.on), got.name, table.concat(got.strings), #got.strings, "
                     "got.byName.four, got.byNumber[2], tostring(got.byNumber['2']), "
                     "tostring(got.loop[1] == got.loop), tolua.type(got.map)}, ' ')"),
              "eng.Scene 3 1.5 2.25 true x abc 3 4 9 nil true eng.QZMap");
}

TEST(QZMap, TheHandlersResultIsANumber) {
    lua_State* state = eng::LuaEngine::getInstance()->getMainState();
    luaL_dostring(state, "return function(t) return t.on end");
    const eng::ScriptHandler handler(eng::LuaEngine::existing()->addScriptHandler(state, -1));
    // true counts as 1, 7.9 loses its fraction and becomes 7, and a string that is no number gives
    // 0.
    EXPECT_EQ(QZMap::call(handler, {{"on", true}}), 1);
    EXPECT_EQ(QZMap::call(handler, {{"on", 7.9}}), 7);
    EXPECT_EQ(QZMap::call(handler, {{"on", "text"}}), 0);
}

TEST(QZMap, ScriptsMakeAndReadMaps) {
    EXPECT_EQ(runLua("local m = QZMap:create() return tolua.type(m) .. tostring(next(m:getMap()))"),
              "eng.QZMapnil");
}

} // namespace
