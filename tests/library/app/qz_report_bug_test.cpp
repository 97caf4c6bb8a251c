/*
 * Checks how bug texts are filtered, written to stderr and to the crash agent, and packed into a
 * signed HTTP request. The agent records into a file in a temporary folder, and agentLines() reads
 * that file back for comparison. Script code goes through runLua(), which hands back the chunk's
 * result as text. Settings that were read once and configuration entries outlive a single test,
 * hence the resets in SetUp() and TearDown().
 */
#include "app/qz_report_bug.h"

#include "app/digests/digests.h"
#include "app/quazel.h"
#include "app/store_manager.h"
#include "engine/core/configuration.h"
#include "engine/script/lua_engine.h"
#include "platform/helper_jni.h"
#include "services/crash_agent.h"
#include "tests/support/lua_run.h"
#include "tests/support/temporary_folder.h"

#include <gmock/gmock.h>

#include <set>
#include <thread>

namespace {

using support::runLua;
using testing::ElementsAre;

struct QZReportBugTest : testing::Test {
    void SetUp() override {
        services::crash_agent::setRecordFile(agentFile);
        // Settings stay as first read, so without this a value cached by an earlier test would be
        // returned here.
        QZReportBug::forgetSettings();
    }
    void TearDown() override {
        // The fixture's members are destroyed only after TearDown(), so the store is closed while
        // the folder still exists.
        StoreManager::getInstance()->close();
        eng::configuration::set("bug_report_url", "");
        eng::configuration::set("log_key", "");
    }

    std::vector<std::string> agentLines() const { return support::readLines(agentFile); }

    // Must stay above agentFile, whose initialiser calls folder.path(): members are initialised in
    // the order of their declaration.
    support::TemporaryFolder folder;
    const std::string agentFile = folder.path() + "agent.txt";
};

// A text is compared with the last one passed on, not with all earlier ones: the second x is
// dropped, but the x after y goes out again. The empty text is skipped. The last text shows that
// percent signs are not taken as a format.
TEST_F(QZReportBugTest, ARepeatedReportIsPassedOnOnce) {
    testing::internal::CaptureStderr();
    for (const char* text : {"x", "x", "", "y", "x", "100% %s"}) {
        QZReportBug::reportBug(text);
    }
    EXPECT_EQ(
        testing::internal::GetCapturedStderr(),
        "E/Quazel: [ERROR]: x\nE/Quazel: [ERROR]: y\nE/Quazel: [ERROR]: x\nE/Quazel: [ERROR]: 100% %s\n");
    EXPECT_THAT(agentLines(),
                ElementsAre("log\t5\tc\tx", "log\t5\tc\ty", "log\t5\tc\tx", "log\t5\tc\t100% %s"));
}

TEST_F(QZReportBugTest, QZLogReportsTheFirst16384BytesOfItsText) {
    // Longer than the limit, so the last 3616 bytes are cut off.
    const std::string text(20000, 't');
    QZLog("%s", text.c_str());
    EXPECT_THAT(agentLines(), ElementsAre("log\t5\tc\t" + text.substr(0, 16384)));
}

TEST_F(QZReportBugTest, AnErrorInAHandlerArrivesAsALuaError) {
    // Level 0 keeps Lua from putting a source position before the message, so exactly boom follows
    // the prefix.
    runLua("local f = function() error('boom', 0) end "
           "eng.FileUtils:getInstance():visitDirectory(f, '/nowhere')");
    EXPECT_THAT(agentLines(), ElementsAre("log\t5\tc\t[LUA ERROR] boom"));
}

TEST_F(QZReportBugTest, TheStackTextHasALineForEachLevel) {
    // Each result passes through a local first. A plain "return inner()" would be a tail call,
    // which replaces the caller's stack level, and outer would be missing from the text.
    const std::string code =
        "local function inner() local text = QZReportBug:getCurrentStack() return text end "
        "local function outer() local text = inner() return text end "
        "local text = outer() return text";
    // A chunk's source is its code. The binding itself is the first level.
    EXPECT_EQ(runLua(code), "\rLua Stack:\rgetCurrentStack=[C]:-1\rinner" + code + ":1\router" + code +
                                ":1\rno name" + code + ":1\r");
    // Both bindings give the script nil or false here, so the value after "or" is what comes back.
    EXPECT_EQ(runLua("local text = 'kept' return QZReportBug:packLuaStack(text) or text"), "kept");
    EXPECT_EQ(runLua("return QZReportBug:dumpLuaCrash('') or 'nothing'"), "nothing");

    // The empty text leaves no record. No Lua function is running during these calls, so the stack
    // text is its heading alone. The agent's file shows a carriage return as a backslash and an r.
    QZReportBug::reportBugSyn("");
    QZReportBug::reportBugSyn("bad");
    EXPECT_EQ(g_reportBugSyn(), "crash\rLua Stack:\r");
    EXPECT_THAT(agentLines(), ElementsAre("log\t5\tc\treport from native: bad\\rLua Stack:\\r",
                                          "log\t5\tc\tcrash\\rLua Stack:\\r"));
}

TEST_F(QZReportBugTest, DumpLuaCrashGivesTheTraceback) {
    // With no engine the argument keeps its content. The empty script below brings an engine up,
    // and then the traceback replaces the text; it has no levels because no script is running.
    eng::LuaEngine::destroyInstance();
    std::string out = "replaced";
    QZReportBug::dumpLuaCrash(out);
    EXPECT_EQ(out, "replaced") << "without a script engine";
    runLua("");
    QZReportBug::dumpLuaCrash(out);
    EXPECT_EQ(out, "\n Lua Stack:\nstack traceback:");
}

TEST_F(QZReportBugTest, RequestFieldsComeFromTheSettingsAndStay) {
    HelperJni::setExternalAssetPath(folder.path());
    StoreManager* store = StoreManager::getInstance();
    store->open("game.db");
    store->setStr("s_agent_code", "a7");
    // The user name is stored per agent: its key is username_ followed by the agent code, here a7.
    store->setStr("username_a7", "bob");
    EXPECT_EQ(QZReportBug::getScriptVersion() + " " + QZReportBug::getAgentCode() + " " +
                  QZReportBug::getServerId() + " " + QZReportBug::getUserName() + " " +
                  QZReportBug::getOsCode(),
              "1.0.0.0 a7 0 bob 2");
    store->setStr("s_agent_code", "b8");
    store->setStr("s_script_version", "2.0");
    EXPECT_EQ(QZReportBug::getAgentCode() + " " + QZReportBug::getScriptVersion(), "a7 1.0.0.0");
    EXPECT_EQ(QZReportBug::getMemory(), "0.000000");
    EXPECT_NEAR(std::stol(QZReportBug::getCurTime()), std::time(nullptr), 2);
}

TEST_F(QZReportBugTest, ReportsFromManyThreadsArriveWhole) {
    constexpr int kThreads = 4;
    constexpr int kReports = 200;
    testing::internal::CaptureStderr();
    std::vector<std::thread> threads;
    for (int thread = 0; thread < kThreads; ++thread) {
        threads.emplace_back([thread] {
            for (int report = 0; report < kReports; ++report) {
                // Every text is different, so the filter for repeated texts cannot drop one,
                // whatever order the threads run in.
                QZReportBug::reportBug("thread " + std::to_string(thread) + " report " +
                                       std::to_string(report));
            }
        });
    }
    for (std::thread& thread : threads) {
        thread.join();
    }
    testing::internal::GetCapturedStderr();
    const std::vector<std::string> lines = agentLines();
    // A lost record would leave fewer than 800 distinct lines. Two records mixed into one line
    // would fail the pattern below.
    EXPECT_EQ(std::set<std::string>(lines.begin(), lines.end()).size(), kThreads * kReports);
    EXPECT_THAT(lines, testing::Each(testing::MatchesRegex("log\t5\tc\tthread [0-9] report [0-9]+")));
}

TEST_F(QZReportBugTest, TheRequestSignsTheFieldsAndTheTimeButNotTheBug) {
    eng::configuration::set("log_key", "bc");
    // This is the known MD5 of "abc", which shows that the key is appended to the text before
    // hashing.
    EXPECT_EQ(makeMD5("a"), "900150983cd24fb0d6963f7d28e17f72");

    const eng::RefPtr<eng::HttpRequest> request = packRequest("a b&c\xE4");
    ASSERT_TRUE(request);
    // The returned pointer is the sole owner, so the request is freed with it.
    EXPECT_EQ(request->getReferenceCount(), 1);
    EXPECT_EQ(request->getRequestType(), eng::HttpRequest::Type::kPost);
    EXPECT_EQ(request->getUrl(), "https://bugs.example.invalid/report?action=bug_report");

    const std::string fields =
        "&av=" + Quazel::getBaseAppVersion() + "&cv=1.0.0.0&info=[game][0.000000]&os=2&oid=test&sid=0";
    const std::string& body = request->getRequestData();
    const std::size_t timeAt = body.find("&time=");
    const std::size_t signAt = body.find("&sign=");
    ASSERT_NE(signAt, std::string::npos);
    const std::string time = body.substr(timeAt, signAt - timeAt);
    // "&time=" has six characters, so the number starts at index 6. Two seconds of slack allow for
    // the clock moving on in between.
    EXPECT_NEAR(std::stol(time.substr(6)), std::time(nullptr), 2);
    // The bug stands between the fields and the time in the body, yet the signature covers only
    // those two joined directly. In the bug a space becomes %20 and the byte E4 becomes %E4.
    EXPECT_EQ(body, fields + "&bug=a%20b&c%E4" + time + "&sign=" + makeMD5(fields + time));
}

TEST_F(QZReportBugTest, TheEndpointComesFromTheConfiguration) {
    eng::configuration::set("bug_report_url", "http://reports.test/bug");
    EXPECT_EQ(packRequest("x")->getUrl(), "http://reports.test/bug?action=bug_report");
}

} // namespace
