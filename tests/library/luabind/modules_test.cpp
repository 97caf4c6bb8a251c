/*
 * Captures standard error while Lua code runs, to check the lines that LuaLogE writes, their
 * greatest length and the muting by CloseLog.
 */
#include "engine-patches/error_log.h"
#include "tests/support/lua_run.h"

#include <gtest/gtest.h>

namespace {

using support::runLua;

std::string logOf(const std::string& code) {
    testing::internal::CaptureStderr();
    runLua(code);
    return testing::internal::GetCapturedStderr();
}

TEST(LuaLog, ArgumentsAreJoinedWithBlanks) {
    EXPECT_EQ(logOf("LuaLogE('a', 1, nil)"), "E/Quazel: [lua-log] a 1 nil\n");
    EXPECT_EQ(logOf("LuaLogE({}, true, 2.5, '100% %s')"), "E/Quazel: [lua-log] table boolean 2.5 100% %s\n");
    EXPECT_EQ(logOf("LuaLogE()"), "E/Quazel: [lua-log] \n");
    EXPECT_EQ(logOf("LuaLog(1, nil, 'a')"), "");
}

TEST(LuaLog, ALongLineIsCutAndMutingSilencesIt) {
    // The limit of 16384 covers the [lua-log] tag and the text, but not the E/Quazel prefix or the
    // line end.
    EXPECT_EQ(logOf("LuaLogE(string.rep('x', 20000))").size(), std::string("E/Quazel: \n").size() + 16384);
    CloseLog(true);
    EXPECT_EQ(logOf("LuaLogE('a')"), "");
    // Muting lasts until it is undone, so this also restores the log for later tests.
    CloseLog(false);
    EXPECT_EQ(logOf("LuaLogE('a')"), "E/Quazel: [lua-log] a\n");
}

} // namespace
