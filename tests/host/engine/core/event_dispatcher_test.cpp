/*
 * Checks from Lua that the event dispatcher copes with listeners removed while it calls them, and
 * that it can be switched off.
 */
#include "engine/core/event_dispatcher.h"

#include "tests/support/lua_run.h"

#include <gtest/gtest.h>

namespace {

using support::runLua;

// The first listener removes the second before its turn, so S is missing even from the running
// dispatch. The second dispatch finds no listener for the event.
TEST(EventDispatcher, ListenersMayBeRemovedDuringADispatch) {
    EXPECT_EQ(runLua(R"(
        local events = eng.EventDispatcher:getInstance()
        calls = ''
        local second
        local first = events:addCustomEventListener('e', function()
            calls = calls .. 'F'
            events:removeEventListener(second)
        end)
        second = events:addCustomEventListener('e', function() calls = calls .. 'S' end)
        events:addCustomEventListener('other', function() calls = calls .. 'O' end)
        events:dispatchCustomEvent('e')
        events:removeEventListener(first)
        events:dispatchCustomEvent('e')
        return calls)"),
              "F");
    auto* events = eng::EventDispatcher::getInstance();
    // An event sent while disabled is dropped, not kept for later: just one O is added. The text
    // is a Lua global, so it lasts between the runs.
    events->setEnabled(false);
    runLua("eng.EventDispatcher:getInstance():dispatchCustomEvent('other')");
    events->setEnabled(true);
    runLua("eng.EventDispatcher:getInstance():dispatchCustomEvent('other')");
    EXPECT_EQ(runLua("return calls"), "FO");
}

} // namespace
