#include "services/crash_agent.h"

#include "tests/support/temporary_folder.h"

#include <gmock/gmock.h>

namespace services {
namespace {

TEST(CrashAgent, RecordsEachCallAsOneLineOfEscapedFields) {
    const support::TemporaryFolder folder;
    const std::string file = folder.path() + "agent.txt";
    crash_agent::log(5, "dropped", "before the file is set");
    crash_agent::setRecordFile(file);

    crash_agent::reportException(6, "name", "a\tb\\c", "line 1\nline 2\r", false);
    crash_agent::log(3, "tag", "100% %s");
    crash_agent::setUserId("u");
    crash_agent::setTag(7);
    crash_agent::addUserValue("k", "v");
    crash_agent::removeUserValue("k");
    crash_agent::setAppChannel("");

    EXPECT_THAT(support::readLines(file),
                testing::ElementsAre("exception\t6\tname\ta\\tb\\\\c\tline 1\\nline 2\\r\tgo on",
                                     "log\t3\ttag\t100% %s", "user\tu", "tag\t7", "add\tk\tv", "remove\tk",
                                     "channel\t"));
}

TEST(CrashAgent, MovesAFullFileAside) {
    const support::TemporaryFolder folder;
    const std::string file = folder.path() + "agent.txt";
    crash_agent::setRecordFile(file);
    const std::string message(std::size_t{64} * 1024, 'm');
    for (int count = 0; count < 17; ++count) {
        crash_agent::log(0, "t", message);
    }
    crash_agent::setUserId("after");

    EXPECT_EQ(support::readLines(file + ".old").size(), 16U);
    EXPECT_THAT(support::readLines(file), testing::ElementsAre("log\t0\tt\t" + message, "user\tafter"));
}

} // namespace
} // namespace services
