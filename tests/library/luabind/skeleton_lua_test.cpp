/*
 * Drives skeleton nodes from Lua with a figure written to a file for each test. The fixture hands
 * the paths to scripts as the globals figureFile and atlasFile, and scripts keep the node under
 * test in the global node, where later chunks and the C++ side can reach it. The tests cover the
 * function tables, the ways to create a node, the argument checks of setAnimation and what becomes
 * of listeners.
 */
#include "animation/skeleton/skeleton_animation.h"
#include "engine/script/lua_convert.h"
#include "tests/library/animation/skeleton/skeleton_figures.h"
#include "tests/library/luabind/class_rows.h"
#include "tests/support/lua_run.h"

#include <gtest/gtest.h>

namespace {

using support::runLua;

class SkeletonBindings : public support::SkeletonFigures {
protected:
    void SetUp() override {
        // The base fixture is set up first and torn down last, so that what it provides outlasts
        // the script's nodes.
        SkeletonFigures::SetUp();
        lua_State* state = eng::LuaEngine::getInstance()->getMainState();
        lua_pushstring(state, writeFigure("figure.json").c_str());
        lua_setglobal(state, "figureFile");
        lua_pushstring(state, atlasFile.c_str());
        lua_setglobal(state, "atlasFile");
    }
    void TearDown() override {
        // Lua drops and collects the node before the pool is drained; left in the global, it would
        // still be there in the next test.
        runLua("node = nil; collectgarbage()");
        eng::drainAutoreleasePool();
        SkeletonFigures::TearDown();
    }
};

TEST_F(SkeletonBindings, BothClassesHaveTheirFunctionsAndNoNew) {
    runLua(kMissingFunctions);
    EXPECT_EQ(runLua(R"(
        local rows = {
            SkeletonRenderer = {"setTimeScale", "setDebugSlotsEnabled", "getDebugSlotsEnabled",
                "setBonesToSetupPose", "setSlotsToSetupPose", "setSkin", "setToSetupPose", "setDebugBonesEnabled",
                "getSkeleton", "getDebugBonesEnabled", "getTimeScale", "createWithFile", "create"},
            SkeletonAnimation = {"setStartListener", "setTrackEventListener", "setTrackCompleteListener",
                "setTrackStartListener", "findAnimation", "setCompleteListener", "setTrackEndListener",
                "setEventListener", "setMix", "setEndListener", "clearTracks", "clearTrack", "createWithBinaryFile",
                "create", "createWithJsonFile", "setAnimation"},
        }
        local missing = missingFunctions(rows)
        for class in pairs(rows) do
            if _G[class].new ~= nil then missing[#missing + 1] = class .. ".new" end
        end
        return table.concat(missing, " "))"),
              "");
}

TEST_F(SkeletonBindings, NodesComeFromFilesOrWithoutASkeletonAndSetAnimationGivesTheNode) {
    // Each value goes through tostring, since table.concat takes neither nil nor booleans. A
    // missing file gives nil, and so does the JSON figure read as binary. rawequal shows that
    // setAnimation returns the very node it was called on, even for bare, which has no skeleton.
    // The last value counts results: 0 means that setMix returns nothing at all, where a returned
    // nil would count as 1.
    EXPECT_EQ(runLua(R"(
        local bare = SkeletonAnimation:create()
        local plain = SkeletonRenderer:create()
        node = SkeletonAnimation:createWithJsonFile(figureFile, atlasFile)
        local scaled = SkeletonAnimation:createWithJsonFile(figureFile, atlasFile, 2)
        local drawn = SkeletonRenderer:createWithFile(figureFile, atlasFile)
        return table.concat({tostring(bare:getSkeleton()), tostring(plain:getSkeleton() == nil),
            tostring(node ~= nil), tostring(scaled ~= nil), tostring(drawn ~= nil),
            tostring(SkeletonAnimation:createWithJsonFile("missing.json", atlasFile)),
            tostring(SkeletonAnimation:createWithBinaryFile(figureFile, atlasFile)),
            tostring(rawequal(node:setAnimation(0, "wave", true), node)),
            tostring(rawequal(bare:setAnimation(0, "wave", true), bare)),
            tostring(node:findAnimation("wave") ~= nil), tostring(node:findAnimation("none")),
            tostring(node:setSkin("bare")), tostring(node:setSkin("none")),
            tostring(select("#", node:setMix("idle", "wave", 0.5)))}, " "))"),
              "nil true true true true nil nil true true true nil true false 0");
}

TEST_F(SkeletonBindings, SetAnimationTakesExactlyThreeArguments) {
    runLua("node = SkeletonAnimation:createWithJsonFile(figureFile, atlasFile)");
    EXPECT_EQ(runLua("node:setAnimation(0, 'wave')"),
              "error: setAnimation has wrong number of arguments: 2, was expecting 3 \n");
    EXPECT_EQ(runLua("node:setAnimation(0, 'wave', true, 1)"),
              "error: setAnimation has wrong number of arguments: 4, was expecting 3 \n");
    // With the right number of arguments, a wrong type for the first raises no error: the call
    // just gives nil.
    EXPECT_EQ(runLua("return node:setAnimation('x', 'wave', true)"), "nil");
    // Taken from the class table, the function can be handed a node of another class, which the
    // type check refuses.
    EXPECT_EQ(runLua("return SkeletonAnimation.setAnimation(SkeletonRenderer:create(), 0, 'wave', true)"),
              "error: error in function 'lua_quazel_SkeletonAnimation_setAnimation'.\n     argument #1 is "
              "'SkeletonRenderer'; 'SkeletonAnimation' expected.\n");
}

TEST_F(SkeletonBindings, AScriptsListenerIsNotConnectedAndReplacesTheNodesOwnWithAnEmptyOne) {
    runLua("node = SkeletonAnimation:createWithJsonFile(figureFile, atlasFile); heard = 0");
    lua_State* state = eng::LuaEngine::getInstance()->getMainState();
    lua_getglobal(state, "node");
    // A failed conversion becomes null, and the assertion below then stops the test before the
    // pointer is used.
    auto* node = eng::Convert<SkeletonAnimation*>::read(state, -1).value_or(nullptr);
    lua_pop(state, 1);
    ASSERT_NE(node, nullptr);
    int starts = 0;
    node->setStartListener([&](int) { ++starts; });
    node->setAnimation(0, "wave", true);
    node->update(0.1F);
    EXPECT_EQ(starts, 1);

    // heard stays 0 because neither script function is connected. The script's start listener
    // still displaces the C++ one, so the second animation leaves starts at 1, where a kept
    // listener would raise it to 2.
    EXPECT_EQ(runLua(R"(
        node:setStartListener(function() heard = heard + 1 end)
        node:setTrackStartListener(nil, function() heard = heard + 1 end)
        node:setAnimation(0, "idle", true)
        return heard)"),
              "0");
    node->update(0.1F);
    EXPECT_EQ(starts, 1);
    EXPECT_EQ(runLua("return heard"), "0");
}

} // namespace
