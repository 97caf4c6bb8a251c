/*
 * Captures stderr to check the lines that LogE and its Lua counterpart write, how long ones are
 * cut and how CloseLog mutes them.
 */
#include "engine-patches/error_log.h"

#include "tests/support/lua_run.h"

#include <gtest/gtest.h>

namespace {

using support::runLua;
using testing::internal::CaptureStderr;
using testing::internal::GetCapturedStderr;

// "50% %s" is inserted as a value and not read as a format again. LogE(nullptr) and LuaLog write
// nothing, so only two lines appear.
TEST(ErrorLog, WritesTheFormattedTextAsItStands) {
    CaptureStderr();
    LogE("%s and %d", "50% %s", 7);
    LogE(nullptr);
    runLua("LuaLogE('a', 1, nil) LuaLog('general')");
    EXPECT_EQ(GetCapturedStderr(), "E/Quazel: 50% %s and 7\nE/Quazel: [lua-log] a 1 nil\n");

    const std::string longText(20000, 'x');
    CaptureStderr();
    LogE("%s", longText.c_str());
    // The prefix does not count towards kMaxLogLine, and a cut line still ends with its line
    // break.
    EXPECT_EQ(GetCapturedStderr(), "E/Quazel: " + longText.substr(0, kMaxLogLine) + "\n");
}

TEST(ErrorLog, CloseLogMutesItUntilItIsOpenedAgain) {
    CaptureStderr();
    CloseLog(true);
    LogE("muted");
    runLua("LuaLogE('muted')");
    // The mute is global, so leaving it on would silence later tests in the same process.
    CloseLog(false);
    LogE("heard");
    EXPECT_EQ(GetCapturedStderr(), "E/Quazel: heard\n");
}

} // namespace
