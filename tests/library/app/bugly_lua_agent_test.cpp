/*
 * Runs one Lua script against BuglyLuaAgent and compares, line by line, what the crash agent wrote
 * to its record file.
 */
#include "services/crash_agent.h"
#include "tests/support/lua_run.h"
#include "tests/support/temporary_folder.h"

#include <gmock/gmock.h>

namespace {

using support::runLua;

TEST(BuglyLuaAgent, ScriptsReachTheCrashAgent) {
    const support::TemporaryFolder folder;
    // Must come before the script, since the calls are observed through this file alone.
    services::crash_agent::setRecordFile(folder.path() + "agent.txt");
    runLua("for _, level in ipairs({0, 1, 2, 3, 4, 5, 7, -1}) do BuglyLuaAgent:printLog(level, 't', 'm') end "
           "BuglyLuaAgent:printLog(0, 'c', '%s %d') "
           "BuglyLuaAgent:reportLuaException('n', 'r', 's') "
           "BuglyLuaAgent:reportException('n', 'r', 's') "
           "BuglyLuaAgent:setUserId('u') "
           "BuglyLuaAgent:setTag(9) "
           "BuglyLuaAgent:addUserValue('k', 'v') "
           "BuglyLuaAgent:removeUserValue('k') "
           "BuglyLuaAgent:setAppChannel('ch')");
    // Script levels 0 to 5 are reversed to 5 to 0, so level 1 is logged as 4; 7 and -1 fall
    // outside and become 0. The text '%s %d' arrives unformatted. The two exception calls differ
    // in their category, 6 and 1.
    EXPECT_THAT(support::readLines(folder.path() + "agent.txt"),
                testing::ElementsAre("log\t5\tt\tm", "log\t4\tt\tm", "log\t3\tt\tm", "log\t2\tt\tm",
                                     "log\t1\tt\tm", "log\t0\tt\tm", "log\t0\tt\tm", "log\t0\tt\tm",
                                     "log\t5\tc\t%s %d", "exception\t6\tn\tr\ts\tgo on",
                                     "exception\t1\tn\tr\ts\tgo on", "user\tu", "tag\t9", "add\tk\tv",
                                     "remove\tk", "channel\tch"));
}

} // namespace
