/*
 * Tests the file helpers, word filter, Lua callbacks and frame benchmark of QZEngineUtil. The
 * fixture gives the shared utility a temporary writable folder and a separate package folder, so a
 * test can tell which of the two a call reads or writes. Some checks go through Lua to cover the
 * bindings as well as the C++ calls. Failed writes are judged by what stays on disk, and logged
 * errors by captured stderr.
 */
#include "app/qz_engine_util.h"

#include "engine/core/scheduler.h"
#include "engine/files/file_utils.h"
#include "platform/helper_jni.h"
#include "tests/support/lua_run.h"
#include "tests/support/temporary_folder.h"

#include <gmock/gmock.h>

#include <filesystem>

namespace {

using support::readText;
using support::runLua;

struct QZEngineUtilTest : testing::Test {
    void SetUp() override {
        HelperJni::setExternalAssetPath(folder.path() + "data");
        eng::FileUtils::getInstance()->setPackagePath(folder.path() + "package");
    }

    support::TemporaryFolder folder;
    QZEngineUtil* const util = QZEngineUtil::getInstance();
    // Its use is the side effect: writing this file creates the writable folder before SetUp names
    // it. It must come after the temporary folder's member, which it uses.
    const std::string data = folder.write("data/.keep");
};

TEST_F(QZEngineUtilTest, WritableFilesAreReadWrittenAndAppended) {
    EXPECT_TRUE(util->writeWritableFileStrData("a.txt", "one"));
    EXPECT_TRUE(util->insertWritableFileStrData("a.txt", "two"));
    // Appending to a missing file creates it.
    EXPECT_TRUE(util->insertWritableFileStrData("b.txt", "new"));
    EXPECT_EQ(util->readWritableFileStrData("a.txt") + util->readWritableFileStrData("b.txt"), "onetwonew");
    // The explicit length keeps the zero byte and what follows it; a plain literal would end at
    // "x".
    EXPECT_TRUE(util->writeWritableFileStrData("a.txt", std::string("x\0y", 3)));
    EXPECT_EQ(readText(folder.path() + "data/a.txt"), std::string("x\0y", 3));
    EXPECT_EQ(util->readWritableFileStrData("a.txt"), "x") << "up to the first zero";
    EXPECT_EQ(util->readWritableFileStrData("missing"), "");

    folder.write("package/p.txt", "packaged");
    EXPECT_EQ(util->readFileStrData("p.txt"), "packaged");
    EXPECT_EQ(util->readFileStrData(folder.path() + "data/b.txt"), "new");
    // A writable read does not fall back to the package folder, where this file does exist.
    EXPECT_EQ(util->readWritableFileStrData("p.txt"), "");
}

TEST_F(QZEngineUtilTest, AWriteThatFailsSaysSoAndLeavesTheFileAsItWas) {
    const std::string kept = folder.write("data/kept.txt", "old");
    EXPECT_FALSE(util->writeFileStrData(folder.path() + "nowhere/x.txt", "text"));
    EXPECT_FALSE(util->writeFileStrData(folder.path() + "data", "text")) << "a folder";
    // On Linux this device can be opened, but writing to it fails for lack of space.
    EXPECT_FALSE(util->writeFileStrData("/dev/full", "text"));
    EXPECT_FALSE(util->writeWritableFileStrData("", "text"));
    EXPECT_EQ(readText(kept), "old");

    // The link brings the full device under a writable name, so the append opens its file and
    // fails only when it writes.
    std::filesystem::create_symlink("/dev/full", folder.path() + "data/full");
    EXPECT_FALSE(util->insertWritableFileStrData("full", "text")) << "a short write";
    for (const auto& entry : std::filesystem::directory_iterator(folder.path() + "data/")) {
        // A failed write must not leave its temporary file behind.
        EXPECT_THAT(entry.path().filename().string(), testing::Not(testing::StartsWith(".part")));
    }
}

// Uses no fixture, so the test itself sets no writable path.
TEST(QZEngineUtil, WithoutAWritablePathNothingIsWrittenOrRead) {
    QZEngineUtil* util = QZEngineUtil::getInstance();
    EXPECT_FALSE(util->writeWritableFileStrData("quazel-test.txt", "text"));
    EXPECT_FALSE(util->insertWritableFileStrData("quazel-test.txt", "text"));
    // Put behind a bare slash, this name would be a real file on many Linux systems. The empty
    // result shows that a missing writable path does not turn into the root.
    EXPECT_EQ(util->readWritableFileStrData("etc/hostname"), "");
}

TEST_F(QZEngineUtilTest, ReplaceFileCopiesAFoundSourceAndKeepsTheDestinationOnFailure) {
    folder.write("package/source.txt", "new");
    const std::string destination = folder.write("data/destination.txt", "old");
    testing::internal::CaptureStderr();
    EXPECT_FALSE(QZEngineUtil::replaceFile("missing.txt", destination));
    EXPECT_FALSE(QZEngineUtil::replaceFile("source.txt", folder.path() + "nowhere/x.txt"));
    // Both messages name the source, even where it was the destination that could not be written.
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "E/Quazel: QZEngineUtil::replaceFile error:missing.txt\n"
              "E/Quazel: QZEngineUtil::replaceFile error:source.txt\n");
    EXPECT_EQ(readText(destination), "old");

    EXPECT_TRUE(QZEngineUtil::replaceFile("source.txt", destination));
    EXPECT_EQ(readText(destination), "new");
    EXPECT_EQ(readText(folder.path() + "package/source.txt"), "new") << "the source stays";

    // Source and destination are the same file here, so emptying the destination before reading
    // the source would lose the text.
    EXPECT_TRUE(QZEngineUtil::replaceFile(destination, destination));
    EXPECT_EQ(readText(destination), "new") << "replaced by itself";

    const std::string big(100'000, 'b');
    EXPECT_TRUE(QZEngineUtil::replaceFile(folder.write("big", big), destination));
    EXPECT_EQ(readText(destination), big);
}

TEST_F(QZEngineUtilTest, AWordFileThatCannotBeReadEmptiesTheList) {
    folder.write("package/words.txt", "deal\r\nbad\r\n");
    ASSERT_TRUE(util->loadRegexIntoHaspMap("words.txt"));
    // The space before the word is swallowed with it: four characters become three asterisks. The
    // match also shows that the file's carriage returns are not taken as part of a word.
    EXPECT_EQ(util->filterString("so bad"), "so***");
    EXPECT_FALSE(util->loadRegexIntoHaspMap("missing.txt"));
    // The failed load drops the earlier words instead of keeping them, so the text passes
    // unchanged.
    EXPECT_EQ(util->filterString("so bad"), "so bad");
    EXPECT_EQ(runLua("local u = QZEngineUtil:getInstance() "
                     "return tostring(u:loadRegexIntoHaspMap('words.txt')) .. u:filterString('a bad')"),
              "truea***");
}

TEST_F(QZEngineUtilTest, TheOverlayHandlerGetsTheFactsOfACall) {
    // Each call of the handler adds one line to "seen". A call with nil would add nothing, because
    // show then returns nil.
    const std::string record = "local function show(t) "
                               "  return t and string.format('%s %s %s %s %s', tostring(t.isException), "
                               "    tostring(t.rmiIdentity), tostring(t.timeout), tostring(t.exceptionCode), "
                               "    tostring(t.exceptionString)) end "
                               "local u = QZEngineUtil:getInstance() "
                               "local seen = {} "
                               "u:registerInvokeInfoHandler(function(t) seen[#seen + 1] = show(t) end) ";
    // The first call passes identity 7, code 20003, the name and timeout 10; the second passes
    // identity 3 and timeout 5 and leaves code and name nil. The call with 4 comes after the
    // handler is removed and adds no third line.
    EXPECT_EQ(runLua(record + "u:showExceptionInfo(7, 20003, 'CTimeOutException', 10) u:showInovkeInfo(3, 5) "
                              "u:unregisterInvokeInfoHandler() u:showInovkeInfo(4, 5) "
                              "return table.concat(seen, '|')"),
              "true 7 10 20003 CTimeOutException|false 3 5 nil nil");
    EXPECT_THAT(runLua("QZEngineUtil:getInstance():registerInvokeInfoHandler(1)"),
                testing::HasSubstr("error in function 'lua_quazel_QZEngineUtil_registerInvokeInfoHandler'."));
    // A utility made with new has no handler, and reporting a call on it must still work. In the
    // format, {$1} takes the first item of the table, so 'a' and 'b' give "a-b".
    EXPECT_EQ(runLua("local u = QZEngineUtil:new() u:showInovkeInfo(1, 1) "
                     "return u:formatText('{$1}-{$2}', {'a', 'b'}) .. u:filterString('x')"),
              "a-bx");
}

TEST_F(QZEngineUtilTest, TheBenchmarkLogsEveryFrameUntilTheUtilityIsDestroyed) {
    util->testPerformance();
    testing::internal::CaptureStderr();
    // Runs one frame by hand; the pattern then allows exactly one line of log.
    eng::Scheduler::getInstance()->update(std::chrono::milliseconds(16));
    EXPECT_THAT(
        testing::internal::GetCapturedStderr(),
        testing::MatchesRegex("E/Quazel: testPerformanceFunc time:[0-9]+, sum:-?[0-9]+\\.[0-9]{6}\n"));
    // Destroying the utility must also end its frame callback, which the next update would
    // otherwise still run. The fixture's own pointer is no longer valid from here on, so the lines
    // below ask for the instance again.
    QZEngineUtil::destroyInstance();
    testing::internal::CaptureStderr();
    eng::Scheduler::getInstance()->update(std::chrono::milliseconds(16));
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    // Joined, so one comparison shows that all three are empty in a new instance.
    EXPECT_EQ(QZEngineUtil::getInstance()->getDefaultUserName() +
                  QZEngineUtil::getInstance()->getGateAddress() +
                  QZEngineUtil::getInstance()->getLoginAddress(),
              "");
}

} // namespace
