/*
 * Drives the path finder and its steps through their Lua bindings. Some finders are made by the
 * scripts; others are built in C++ and exposed as globals, so that reference counts and lifetimes
 * can be watched from both sides. A script object does not keep a C++ object alive, and using one
 * whose object is gone gives an error instead of reading freed memory.
 */
#include "engine/script/lua_convert.h"
#include "tests/library/pathfinding/grids.h"
#include "tests/support/lua_run.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using support::runLua;
using testing::HasSubstr;

// The Lua state is shared between tests, so whatever a test stores in a global has to be cleared
// afterwards.
class AStarLua : public testing::Test {
protected:
    // The order matters: clearing the globals makes their objects garbage, the collection then
    // finalizes them, and the pool is drained last, when finalizers can add nothing more to it.
    void TearDown() override {
        runLua("finder = nil steps = nil old = nil collectgarbage()");
        eng::drainAutoreleasePool();
    }

    // The object as a global of the Lua state.
    static void expose(const char* name, eng::Ref* object) {
        // The push adds no lasting reference, so the caller must hold the object for as long as
        // scripts use it.
        lua_State* state = eng::LuaEngine::getInstance()->getMainState();
        eng::push(state, object);
        lua_setglobal(state, name);
    }
};

// A finder without a grid answers with empty tables, false and 0 instead of an error.
TEST_F(AStarLua, ANewPathFinderHasNoGrid) {
    EXPECT_EQ(runLua("return PathNode.new == nil and type(PathNode.create) == 'function'"), "true");
    EXPECT_EQ(runLua(R"(
        local finder = AStar:new()
        return #finder:findPath(0, 0, 1, 1, 0, false) .. ' ' .. tostring(finder:IsCanfindPath()) .. ' ' ..
               finder:getPointType(0, 0) .. ' ' .. #finder:getPath())"),
              "0 false 0 0");
    // All six arguments, or nothing.
    EXPECT_EQ(runLua("return AStar:new():findPath(0, 0, 1, 1, 0)"), "nil");
    // Self is the number 1 and the other six arguments are right, so the count passes and the type
    // of self fails.
    EXPECT_THAT(runLua("return AStar.findPath(1, 0, 0, 1, 1, 0, false)"),
                HasSubstr("error in function 'lua_quazel_AStar_findPath'."));
}

// The route has three steps, and the second lies on the 'F' cell, hence 2,0,255. Scripts see the
// same step objects that the finder holds.
TEST_F(AStarLua, StepsLiveUntilTheNextSearch) {
    const auto finder = grids::finderOf({"..F.", "...."});
    expose("finder", finder.get());
    EXPECT_EQ(runLua(R"(
        steps = finder:findPath(0, 0, 3, 0, 0, false)
        local last = finder:getPath()[3]
        return #steps .. ' ' .. steps[2].x .. ',' .. steps[2].y .. ',' .. steps[2].v .. ' ' .. last.x ..
               ' ' .. tostring(finder:IsCanfindPath()))"),
              "3 2,0,255 3 true");
    // The path finder alone holds the steps.
    EXPECT_EQ(finder->getPath().front()->getReferenceCount(), 1);
    // The next search frees the three old steps and makes one, so the live count changes by 1 - 3
    // = -2.
    const long before = eng::Ref::getLiveCount();
    EXPECT_EQ(runLua("old = steps[1] steps = finder:findPath(0, 0, 1, 0, 0, false) return #steps"), "1");
    EXPECT_EQ(eng::Ref::getLiveCount() - before, 1 - 3);
    EXPECT_EQ(runLua("return select(2, pcall(function() return old.x end))"),
              "invalid 'self' in accessing variable 'x'");
    // Writing checks self as reading does, so a stale step cannot be written to.
    EXPECT_EQ(runLua("return select(2, pcall(function() old.v = 1 end))"),
              "invalid 'self' in accessing variable 'v'");
    EXPECT_EQ(runLua("return finder:getPointType(2, 0) .. ' ' .. finder:getPointType(4, 0)"), "255 0");
}

// A fraction is cut toward zero, so 3.7 becomes 3.
TEST_F(AStarLua, StepFieldsTakeWholeNumbers) {
    EXPECT_EQ(runLua(R"(
        local step = PathNode:create()
        local before = step.x .. ',' .. step.y .. ',' .. step.v
        step.x = 3.7
        step.y = -2
        step.v = 255
        return before .. ' ' .. step.x .. ',' .. step.y .. ',' .. step.v)"),
              "0,0,0 3,-2,255");
    // The string '3' is refused although Lua itself would turn it into a number, and so are
    // numbers that no integer can hold: 1e300 and the NaN of 0/0.
    for (const char* value : {"'3'", "nil", "{}", "1e300", "0/0"}) {
        EXPECT_THAT(runLua(std::string("PathNode:create().y = ") + value),
                    HasSubstr("invalid type in variable assignment."))
            << value;
    }
}

// Tells two states apart. A disposed finder still exists and answers as an empty one; once the
// inner block ends, its last reference is gone and each call through the old global raises an
// error.
TEST_F(AStarLua, AFreedPathFinderIsAnError) {
    {
        const auto finder = grids::finderOf({"..", ".."});
        expose("finder", finder.get());
        EXPECT_EQ(runLua("steps = finder:findPath(0, 0, 1, 1, 0, false) return #steps"), "1");
        // Disposed but alive: as with no grid.
        finder->dispose();
        EXPECT_EQ(runLua("return #finder:findPath(0, 0, 1, 1, 0, false) .. tostring(finder:IsCanfindPath())"),
                  "0false");
        EXPECT_EQ(runLua("return select(2, pcall(function() return steps[1].y end))"),
                  "invalid 'self' in accessing variable 'y'");
    }
    EXPECT_EQ(runLua("return finder:findPath(0, 0, 1, 1, 0, false)"),
              "error: invalid 'cobj' in function 'lua_quazel_AStar_findPath'");
    EXPECT_THAT(runLua("return finder:getPath()"), HasSubstr("invalid 'cobj'"));
}

} // namespace
