/*
 * Checks the Lua bindings of seven effect classes, then what a script sees when the C++ object
 * behind its value is gone. Functions are checked by name in the class tables and inherited
 * methods on created objects, and three classes must have create but no new. Both tests drain the
 * autorelease pool, the first to clean up and the second to destroy the object under test.
 */
#include "engine/core/ref.h"
#include "tests/library/luabind/class_rows.h"
#include "tests/support/lua_run.h"

#include <gtest/gtest.h>

namespace {

using support::runLua;

// Each class table holds its functions, its base's, and `new` only where it has one; a call on something
// else names the binding.
TEST(EffectBindings, EachClassHasItsFunctionsItsBasesAndItsErrors) {
    runLua(kMissingFunctions);
    // QZParticleEmit has no new, so its object is created from a MoveBy action and checked for
    // getElapsed. The message is cut before its first full stop, which leaves the sentence with
    // the binding's name.
    EXPECT_EQ(runLua(R"(
        local rows = {
            QZRenderTexture = {"node2Texture", "calMaxRect", "init", "setNode", "call", "getNodeMixRect",
                "getNode", "setNodeMixRect", "node2Image", "new", "create"},
            QZPolySprite = {"create"},
            QZRenderTextureSprite = {"init", "setScaleY", "setScale", "new", "create"},
            QZGraySprite = {"setOriTexture", "initWithTexture", "setProcess", "getOriTexture",
                "getFullTexture", "initDirection", "setFullTexture", "new", "create"},
            QZGlowFilter = {"getShadowWidth", "updateGlowEffect", "setShadowColor", "setShadowWidth",
                "setShadowOpacity", "getShadowColor", "loadAnimation", "unloadAnimation", "getFilterSprite",
                "initWithSprite", "getShadowOpacity", "setFilterSprite", "filterAnimation", "new", "create"},
            QZParticleEmit = {"create"},
            QZTouchControl = {"create", "registerTouchMovedHandler", "registerTouchEndedHandler",
                "registerTouchBeganHandler"},
        }
        local missing = missingFunctions(rows)
        for _, class in ipairs({"QZPolySprite", "QZParticleEmit", "QZTouchControl"}) do
            if _G[class].new ~= nil then missing[#missing + 1] = class .. ".new" end
        end
        -- The bases' functions, on objects.
        local inherited = {
            {QZRenderTexture:new(), "addChild"}, {QZRenderTextureSprite:new(), "getTextureRect"},
            {QZGraySprite:new(), "getTextureRect"}, {QZGlowFilter:new(), "setTapEnabled"},
            {QZParticleEmit:create(eng.MoveBy:create(1, {x = 1, y = 0})), "getElapsed"}}
        for _, pair in ipairs(inherited) do
            if type(pair[1][pair[2]]) ~= "function" then missing[#missing + 1] = pair[2] end
        end
        local ok, message = pcall(QZGraySprite.setProcess, QZGlowFilter:new(), 0.5)
        return table.concat(missing, " ") .. "|" .. tostring(ok) .. " " .. message:match("^[^.]*"))"),
              "|false error in function 'lua_quazel_component_QZGraySprite_setProcess'");
    eng::drainAutoreleasePool();
}

TEST(EffectBindings, AnObjectThatIsGoneRaisesANullObjectError) {
    // gone is a global so that the Lua value outlives this chunk, while the drain below destroys
    // the object behind it.
    runLua("gone = QZRenderTexture:create()");
    eng::drainAutoreleasePool();
    // pcall turns the error into a message, and gone is cleared before returning so that the dead
    // value does not stay in the state.
    EXPECT_EQ(runLua("local ok, message = pcall(gone.getNode, gone) gone = nil "
                     "return tostring(ok) .. ' ' .. message"),
              "false invalid 'cobj' in function 'lua_quazel_component_QZRenderTexture_getNode'");
}

} // namespace
