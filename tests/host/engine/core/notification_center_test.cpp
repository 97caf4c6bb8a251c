/*
 * Posts notifications to script and native observers and checks who is called, how often and in
 * what order. Script observers are recognised by their function and name, native ones by their
 * target. Both kinds live in one shared centre, but only the native ones survive the end of the
 * Lua state.
 */
#include "engine/core/notification_center.h"

#include "tests/support/lua_run.h"

#include <gtest/gtest.h>

namespace {

using support::runLua;

// Adding the same function twice for a name registers it once, so the first post gives a single
// n/1. The 1 is the number of arguments: the function gets the name but not the posted node. The
// other observer hears both posts.
TEST(NotificationCenter, ScriptObserversAreKnownByTheirFunction) {
    EXPECT_EQ(runLua(R"(
        local centre = eng.NotificationCenter:getInstance()
        calls = {}
        local function seen(...) calls[#calls + 1] = table.concat({...}, ',') .. '/' .. select('#', ...) end
        centre:addScriptObserver(seen, 'n')
        centre:addScriptObserver(seen, 'n')
        centre:addScriptObserver(function(name) calls[#calls + 1] = 'other' end, 'n')
        local before = tostring(centre:scriptObserverExisted(seen, 'n'))
        centre:postNotification('n', eng.Node:create())
        centre:removeScriptObserver(seen, 'n')
        centre:postNotification('n')
        return before .. ' ' .. tostring(centre:scriptObserverExisted(seen, 'n')) .. ' ' .. table.concat(calls, ' '))"),
              "true false n/1 other other");
}

// Of the three posts, the one from another sender is held back. The one from the right sender and
// the one without a sender both arrive.
TEST(NotificationCenter, ASenderLimitsWhichPostsReachTheObserver) {
    EXPECT_EQ(runLua(R"(
        local centre = eng.NotificationCenter:getInstance()
        local mine, theirs = eng.Node:create(), eng.Node:create()
        count = 0
        centre:addScriptObserver(function() count = count + 1 end, 'n', mine)
        centre:postNotification('n', theirs)
        centre:postNotification('n', mine)
        centre:postNotification('n')
        return count)"),
              "2");
}

// A removal takes effect within the running post, so S never appears, while an observer added
// during it waits for the next post, which gives the L.
TEST(NotificationCenter, ObserversMayBeRemovedAndAddedDuringAPost) {
    EXPECT_EQ(runLua(R"(
        local centre = eng.NotificationCenter:getInstance()
        calls = ''
        local first, second, late
        late = function() calls = calls .. 'L' end
        first = function()
            calls = calls .. 'F'
            centre:removeScriptObserver(first, 'n')
            centre:removeScriptObserver(second, 'n')
            centre:addScriptObserver(late, 'n')
        end
        second = function() calls = calls .. 'S' end
        centre:addScriptObserver(first, 'n')
        centre:addScriptObserver(second, 'n')
        centre:postNotification('n')
        centre:postNotification('n')
        return calls)"),
              "FL");
}

TEST(NotificationCenter, NativeObserversOutliveTheLuaState) {
    auto* centre = eng::NotificationCenter::getInstance();
    const auto target = eng::makeRef<eng::Ref>();
    int nativeCalls = 0;
    centre->addObserver(
        target.get(), [&](eng::Ref*) { ++nativeCalls; }, "n");
    runLua("count = 0 eng.NotificationCenter:getInstance():addScriptObserver(function() count = count + 1 "
           "end, 'n')");
    centre->postNotification("n");
    // Ends the state that owns the script function. The next run starts a new one, whose count
    // stays 0 because the old observer went with its state.
    eng::LuaEngine::destroyInstance();

    runLua("count = 0");
    centre->postNotification("n");
    EXPECT_EQ(nativeCalls, 2);
    EXPECT_EQ(runLua("return count"), "0");
    // The callback holds a reference to a local counter, so it must leave the shared centre before
    // the test returns.
    centre->removeAllObservers(target.get());
    centre->postNotification("n");
    EXPECT_EQ(nativeCalls, 2);
}

} // namespace
