/*
 * Checks from inside Lua that the tables of five component classes hold the functions listed for
 * them. The script collects every missing name in one list, so a failure shows all gaps at once.
 * It then creates an object of each class, looks up one method that comes from a base, and calls a
 * method on an object of the wrong class. All findings return as one string, which the C++ side
 * compares.
 */
#include "engine/core/ref.h"
#include "tests/library/luabind/class_rows.h"
#include "tests/support/lua_run.h"

#include <gtest/gtest.h>

namespace {

using support::runLua;

// Each class table holds its functions, its base's, and `new` where it has one; a call on something else
// names the binding.
TEST(CounterBindings, EachClassHasItsFunctionsItsBasesAndItsErrors) {
    // The definition is a global of the Lua state, which the script run next shares.
    runLua(kMissingFunctions);
    // The part before the bar lists what is missing and is empty on success. The part after it
    // holds pcall's outcome: a QZSlideSwitch passed to QZMarquee.startScroll must give false and a
    // message that names the binding. The message is cut at 62 characters, just where the quoted
    // name ends.
    EXPECT_EQ(runLua(R"(
        local rows = {
            QZSlideSwitchSprite = {"setOffPosition", "setContentNode", "initWithNode", "getOnPosition",
                "getContentNode", "getSliderXPosition", "setSliderXPosition", "setSliderYPosition",
                "getSliderYPosition", "needsLayout", "updateTweenAction", "getOffPosition", "setOnPosition",
                "new"},
            QZMarquee = {"unregisterSchedule", "addItem", "startScroll", "updatePos", "init", "removeItem",
                "stopScroll", "setScrollSpeed", "executeScriptFunc", "getScrollStartFunc",
                "getScrollEndScriptFunc", "new", "create", "registerScrollStartFunc",
                "registerScrollEndScriptFunc"},
            QZSlideSwitch = {"getItemGap", "getOnNode", "locationFromTouch", "executeScriptFunc", "setItemGap",
                "setThumbNode", "isOn", "setScrollBox", "hasMoved", "getScrollBox", "unregisterSwitchFunc",
                "getThumbNode", "setOn", "getOffNode", "initWithSwitchNode", "setOnNode", "setOffNode",
                "onSwitchDown", "new", "create", "registerSwitchFunc"},
            QZNumberScrollLabel = {"initCountingNumber", "setNumberColor", "setStartCharMap",
                "setSingleComponentSize", "getStartCharMap", "removeComponent", "updateNumber",
                "reloadAllComponents", "unregisterScrollEndFunc", "setScissorRect", "setSingleNumberSize",
                "getCountingNumber", "init", "setComponentCount", "setComponentScale", "initAllComponents",
                "getSingleNumberSize", "resetNumber", "update", "executeScrollEndFunc", "getCharMapFile",
                "getScissorRect", "setEffectOutGlow", "setCountingNumber", "getNumberColor",
                "getComponentScale", "setEffectEnable", "setCharMapFile", "create", "new",
                "registerScrollEndFunc"},
            QZPickerView = {"getNoonList", "initListView", "setViewSize", "setTimeList", "setListViewSize",
                "getViewSize", "init", "getListViewSize", "getTimeList", "setNoonList", "new", "create"},
        }
        local missing = missingFunctions(rows)
        -- Objects have their bases' methods.
        local inherited = {QZSlideSwitchSprite = "addChild", QZMarquee = "setTapEnabled",
            QZSlideSwitch = "registerScriptFunc", QZNumberScrollLabel = "scheduleUpdate",
            QZPickerView = "setTapEnabled"}
        for class, name in pairs(inherited) do
            if type(_G[class]:new()[name]) ~= "function" then missing[#missing + 1] = class .. ":" .. name end
        end
        local ok, message = pcall(QZMarquee.startScroll, QZSlideSwitch:new())
        return table.concat(missing, " ") .. "|" .. tostring(ok) .. " " .. message:sub(1, 62))"),
              "|false error in function 'lua_quazel_component_QZMarquee_startScroll'");
    // Empties the autorelease pool of what the script's objects left there, so that later tests
    // start without it.
    eng::drainAutoreleasePool();
}

} // namespace
