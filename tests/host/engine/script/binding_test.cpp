#include "tests/support/lua_run.h"

#include <gtest/gtest.h>

namespace {

using support::runLua;

TEST(Binding, WrongReceiverRaisesWithTheBindingName) {
    // The binding library turns the "#f" that starts the text into its own message.
    EXPECT_EQ(runLua("local ok, e = pcall(function() return StoreManager.getInstance() end) return e"),
              "error in function 'lua_quazel_StoreManager_getInstance'.\n"
              "     argument #1 is '[no object]'; 'StoreManager' expected.\n");
}

} // namespace
