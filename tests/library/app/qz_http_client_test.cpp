/*
 * Runs QZHttpClient against a local HTTP server and compares what reaches Lua handlers, and what
 * lands on disk, with the expected status codes and bytes. Most tests queue a request through a
 * Lua chunk and then run frames by hand, since responses, progress and unzip maps arrive on the
 * main thread during a frame. The handlers file their maps in Lua tables under a name, and C++
 * reads them back as text. The Lua state, the HTTP client, the scheduler, the clock and the
 * free-space probe are shared by the process, so a test that replaces one relies on its being put
 * back before the next.
 */
#include "app/qz_http_client.h"

#include "app/digests/digests.h"
#include "app/packs/qz_file.h"
#include "engine/core/configuration.h"
#include "engine/core/director.h"
#include "engine/core/main_thread_queue.h"
#include "engine/core/scheduler.h"
#include "engine/files/file_utils.h"
#include "engine/network/http_client.h"
#include "engine/script/lua_engine.h"
#include "resources/body_inflater.h"
#include "services/cpu_probe.h"
#include "tests/host/engine/images/image_fixtures.h"
#include "tests/library/app/packs/pack_fixture.h"
#include "tests/support/http_test_server.h"
#include "tests/support/lua_run.h"
#include "tests/support/manual_clock.h"
#include "tests/support/temporary_folder.h"
#include "tests/support/threads.h"

#include <gtest/gtest.h>
#include <pthread.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <zlib.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <limits>
#include <thread>

// POSIX leaves this declaration to the program. KilledDownloadIsResumedByTheNextProcess copies
// these pointers into the environment of the child it spawns.
extern char** environ;

namespace {

using namespace std::chrono_literals;
using pack_fixture::zipOf;
using support::runLua;

// The client compares an MD5 case-sensitively and accepts the lower-case form, so the digest is
// lowered here before it is passed to addMD5Str.
std::string lowerMD5(const std::string& bytes) {
    std::string digest = QZMD5(bytes.data(), static_cast<int>(bytes.size()));
    for (char& letter : digest) {
        // std::tolower is undefined for negative values other than EOF, hence the cast through
        // unsigned char.
        letter = static_cast<char>(std::tolower(static_cast<unsigned char>(letter)));
    }
    return digest;
}

bool exists(const std::string& path) {
    return std::filesystem::exists(path);
}

// Downloads through the Lua API as a game makes them. Each handler records its maps under a name:
// results[name] the response, reports[name] the progress maps, unzips[name] the unzip maps.
class QZHttpClientTest : public testing::Test {
protected:
    // Saved files land in "update/" below the directory set here, which is the folder that
    // update() names. Each test has its own temporary folder, so parts left by one test are not
    // resumed by another.
    QZHttpClientTest() {
        eng::FileUtils::getInstance()->setResUpdtDirectory(folder.path());
        std::filesystem::create_directories(update());
        // respond(name) creates the tables that report and unzipped insert into, so it has to run
        // for a name before the first progress or unzip map of that name arrives. It leaves
        // results[name] alone: a name used twice within one test would still show the old
        // response, which is why the loops below number their names.
        runLua(R"(
            results, reports, unzips, calls = {}, {}, {}, {}
            function respond(name)
                reports[name], unzips[name], calls[name] = {}, {}, 0
                return function(map)
                    results[name] = map
                    calls[name] = calls[name] + 1
                end
            end
            function report(name) return function(map) table.insert(reports[name], map) end end
            function unzipped(name) return function(map) table.insert(unzips[name], map) end end
        )");
    }
    // The body runs before the members are destroyed, so the HTTP client is gone while the server
    // and the folder still exist. The scheduler is cleared next and the pool drained after it, to
    // let go of what the callbacks held. The free-space probe is reset here even when a test ended
    // early.
    ~QZHttpClientTest() override {
        eng::HttpClient::destroyInstance();
        eng::Scheduler::getInstance()->unscheduleAll();
        eng::drainAutoreleasePool();
        QZHttpClient::replaceFreeSpace(nullptr);
    }

    // A frame without drawing: callbacks, the main thread's tasks and the autorelease pool.
    static void frame(std::chrono::milliseconds elapsed = 16ms) {
        // The elapsed time is only what the scheduler is told. A test can pass 100ms or 250ms per
        // frame to bring timed callbacks due sooner than real time would.
        eng::Scheduler::getInstance()->update(elapsed);
        eng::runMainThreadTasks();
        eng::drainAutoreleasePool();
    }

    // Runs frames until the Lua expression is true, for at most `seconds`.
    static bool waitFor(const std::string& condition, std::chrono::seconds seconds = 20s,
                        std::chrono::milliseconds elapsed = 16ms) {
        // The deadline uses the real steady clock, so it also holds in tests that install a
        // ManualClock. A frame runs before each check, so even a condition that is already true
        // costs one frame.
        const auto end = std::chrono::steady_clock::now() + seconds;
        while (std::chrono::steady_clock::now() < end) {
            frame(elapsed);
            // The result is compared as text. An expression that raises an error gives a text
            // starting with "error:", which counts as not true yet, so a condition may index a
            // table that does not exist so far.
            if (runLua("return " + condition) == "true") {
                return true;
            }
            // Gives the network threads and the server time to work between two frames.
            std::this_thread::sleep_for(1ms);
        }
        return false;
    }

    // Waits for results[name] and gives one of its fields as text.
    std::string result(const std::string& name, const std::string& key) const {
        // A timeout is recorded as a failure but does not leave the test, so callers can still
        // restore limits or join threads afterwards. A field that the map lacks reads as "nil"
        // through tostring.
        EXPECT_TRUE(waitFor("results." + name + " ~= nil")) << name;
        return runLua("return tostring(results." + name + "." + key + ")");
    }

    std::string quoted(const std::string& text) const { return "'" + text + "'"; }

    // A saved GET of `url` into the update directory as `name`, checked against `md5` when it is given.
    void download(const std::string& name, const std::string& url, const std::string& md5 = {},
                  const std::string& extra = {}) {
        // Everything goes into one Lua chunk, so no frame runs between making the request and
        // adding its MD5s. `extra` shares that chunk and can use the local `request`: "endless =
        // request" keeps the object in a global for a later stop(). The fixed arguments ask for a
        // saved file, no unpacking and a timeout of 30.
        runLua("local request = QZHttpClient:toGet(respond('" + name + "'), report('" + name + "'), '" + url +
               "', true, false, 30, nil, '" + name + "')\n" +
               (md5.empty() ? "" : "request:addMD5Str('" + md5 + "')\n") + extra);
    }

    std::string update() const { return folder.path() + "update/"; }

    support::HttpTestServer server;
    support::TemporaryFolder folder;
};

// The data field ends at the first zero byte while dltotal counts every received byte: "/zero"
// sends 5 bytes and gives "ab" with a total of 5. An HTTP error gives no data and dlstatus 1, yet
// its body still counts, as the 8 bytes of "not here" show. "/nowhere" has no handler on the
// server.
TEST_F(QZHttpClientTest, AMemoryRequestGivesTheBodyAsDataUpToItsFirstZeroByte) {
    server.on("/ten", support::serve({.text = "0123456789"}));
    // The explicit length keeps the zero byte and what follows it; built from the literal alone,
    // the string would end after "ab".
    server.on("/zero", support::serve({.text = std::string("ab\0cd", 5)}));
    server.on("/missing", support::serve({.text = "not here", .code = 404}));
    const struct {
        std::string path;
        std::string data;
        std::string status;
        std::string dlstatus;
        std::string dltotal;
    } cases[] = {
        {"/ten", "0123456789", "200", "0", "10"},
        {"/zero", "ab", "200", "0", "5"},
        {"/missing", "nil", "404", "1", "8"},
        {"/nowhere", "nil", "404", "1", "9"},
    };
    int index = 0;
    for (const auto& each : cases) {
        const std::string name = "m" + std::to_string(++index);
        runLua("QZHttpClient:toGet(respond('" + name + "'), nil, '" + server.url(each.path) +
               "', false, false)");
        EXPECT_EQ(result(name, "data"), each.data) << each.path;
        EXPECT_EQ(result(name, "status"), each.status) << each.path;
        EXPECT_EQ(result(name, "dlstatus"), each.dlstatus) << each.path;
        EXPECT_EQ(result(name, "dltotal"), each.dltotal) << each.path;
        EXPECT_EQ(result(name, "dlmsg"), "") << each.path;
    }
}

// Both zlib and gzip wrappers are accepted. Plain text, a truncated stream and a stream that
// inflates to nothing all give the data "-1" and dlstatus 5.
TEST_F(QZHttpClientTest, AnInflatedBodyMustEndAsAStreamEnds) {
    const std::string text(5000, 'q');
    const std::string zlib = fixtures::deflated(text, MAX_WBITS);
    server.on("/zlib", support::serve({.text = zlib}));
    // In zlib, adding 16 to the window bits selects the gzip wrapper instead of the zlib one.
    server.on("/gzip", support::serve({.text = fixtures::deflated(text, MAX_WBITS + 16)}));
    server.on("/plain", support::serve({.text = "no stream at all"}));
    // A zlib stream closes with a 4-byte checksum, so dropping 6 bytes also cuts into the
    // compressed data. Text may already have come out by then, but the stream never reports its
    // end, and that has to fail the request.
    server.on("/cut", support::serve({.text = zlib.substr(0, zlib.size() - 6)}));
    server.on("/empty", support::serve({.text = fixtures::deflated("", MAX_WBITS)}));
    const struct {
        std::string path;
        std::string data;
        std::string dlstatus;
    } cases[] = {
        {"/zlib", text, "0"}, {"/gzip", text, "0"},  {"/plain", "-1", "5"},
        {"/cut", "-1", "5"},  {"/empty", "-1", "5"},
    };
    int index = 0;
    for (const auto& each : cases) {
        const std::string name = "z" + std::to_string(++index);
        runLua("QZHttpClient:toGet(respond('" + name + "'), nil, '" + server.url(each.path) +
               "', false, true)");
        // Comparing inside EXPECT_TRUE keeps a failure from printing two texts of 5000 characters.
        EXPECT_TRUE(result(name, "data") == each.data) << each.path;
        EXPECT_EQ(result(name, "dlstatus"), each.dlstatus) << each.path;
    }
    // The output is bounded whatever the stream promises.
    EXPECT_TRUE(inflateBody(zlib, 16, text.size()) == text);
    // The limit is inclusive. The 5000 bytes fit a limit of 5000, and with 4999 there is no result
    // at all rather than a shortened one.
    EXPECT_FALSE(inflateBody(zlib, 16, text.size() - 1));
}

// The fraction is cut off, not rounded, so 1234.9 becomes 1234. A speed of 3e9 lies beyond 2^31 -
// 1 and is held at 2147483647. A real transfer could not give such exact speeds, so the response
// is built by hand.
TEST_F(QZHttpClientTest, TheSpeedIsGivenInWholeBytesAndAtMostTheLargest32BitCount) {
    const struct {
        double speed;
        std::string dlspeed;
    } cases[] = {{1234.9, "1234"}, {3e9, "2147483647"}};
    int index = 0;
    for (const auto& each : cases) {
        const std::string name = "s" + std::to_string(++index);
        lua_State* state = eng::LuaEngine::getInstance()->getMainState();
        // The chunk leaves the handler function on top of the Lua stack, where index -1 finds it.
        // Once it is registered, the pop leaves the stack as it was.
        luaL_dostring(state, ("return respond('" + name + "')").c_str());
        eng::ScriptHandler handler(eng::LuaEngine::existing()->addScriptHandler(state, -1));
        lua_pop(state, 1);
        // The transfer itself is never handed over: no frame runs.
        const eng::RefPtr<QZHttpClient> client = QZHttpClient::toGet(
            std::move(handler), {}, server.url("/none").c_str(), false, false, 30, nullptr, nullptr);
        const auto response = eng::makeRef<eng::HttpResponse>(eng::makeRef<eng::HttpRequest>().get());
        response->setResponseCode(200);
        response->setDownloadSpeed(each.speed);
        // The handler is called inside this call, so the map can be read on the next line without
        // a frame.
        client->onRequestCompleted(nullptr, response.get());
        EXPECT_EQ(runLua("return results." + name + ".dlspeed"), each.dlspeed) << each.speed;
    }
}

// One byte over kMaxBodyInMemory is enough to end the request with status -1 and no data.
TEST_F(QZHttpClientTest, ABodyInMemoryIsBounded) {
    server.on("/huge",
              support::serve({.size = static_cast<std::int64_t>(QZHttpClient::kMaxBodyInMemory) + 1}));
    runLua("QZHttpClient:toGet(respond('huge'), nil, '" + server.url("/huge") + "', false, false)");
    EXPECT_EQ(result("huge", "status"), "-1");
    EXPECT_EQ(result("huge", "dlstatus"), "1");
    EXPECT_EQ(result("huge", "data"), "nil");
}

// The client asks for the bytes from 150000 on and appends them to the part. Totals and progress
// refer to the whole file: dltotal is 400000, not the 250000 bytes still sent, and the first
// report already counts the 150000 present ones.
TEST_F(QZHttpClientTest, ASavedDownloadGoesOnFromThePartOnDiskAndReportsFromItsSize) {
    constexpr std::int64_t kSize = 400000;
    constexpr std::int64_t kPresent = 150000;
    const std::string whole = support::generatedBytes(0, kSize);
    // The pause holds the transfer open across many frames, so that a progress map can arrive
    // before the response.
    server.on("/file", support::serve({.size = kSize, .pauseAfter = 100000, .pauseFor = 100ms}));
    folder.write("update/file", whole.substr(0, kPresent));
    download("file", server.url("/file"), lowerMD5(whole));
    EXPECT_EQ(result("file", "status"), "206");
    EXPECT_EQ(result("file", "dlstatus"), "0");
    EXPECT_EQ(result("file", "dltotal"), std::to_string(kSize));
    EXPECT_TRUE(support::readText(update() + "file") == whole);
    // The last request the server saw has to carry the size of the part as its range start. The
    // right bytes on disk alone would not tell a resumed download from a complete new one.
    EXPECT_EQ(server.received().back().rangeStart(), kPresent);
    EXPECT_EQ(runLua("return #reports.file > 0"), "true");
    EXPECT_EQ(runLua("return reports.file[1].dlnow >= " + std::to_string(kPresent)), "true");
    EXPECT_EQ(runLua("return reports.file[1].dltotal"), std::to_string(kSize));
    EXPECT_EQ(runLua("return reports.file[#reports.file].dlstatus"), "0");
}

// One match anywhere in the list is enough, as the second case shows with a wrong digest first.
// The same digest in upper case fails with dlstatus 3. A file that fails the check is deleted, so
// existence and dlstatus "0" go together.
TEST_F(QZHttpClientTest, TheMD5ListDecidesCaseSensitivelyAndAnEmptyOneTakesAnything) {
    const std::string bytes = "the content of a file";
    server.on("/f", support::serve({.text = bytes}));
    std::string upper = lowerMD5(bytes);
    for (char& letter : upper) {
        letter = static_cast<char>(std::toupper(static_cast<unsigned char>(letter)));
    }
    const struct {
        std::vector<std::string> md5s;
        std::string dlstatus;
    } cases[] = {
        {{}, "0"},
        {{"00000000000000000000000000000000", lowerMD5(bytes)}, "0"},
        {{"00000000000000000000000000000000"}, "3"},
        {{upper}, "3"},
    };
    int index = 0;
    for (const auto& each : cases) {
        const std::string name = "d" + std::to_string(++index);
        std::string adds;
        for (const std::string& md5 : each.md5s) {
            // Each call adds to the list instead of replacing the entry before it.
            adds += "request:addMD5Str('" + md5 + "')\n";
        }
        download(name, server.url("/f"), {}, adds);
        EXPECT_EQ(result(name, "dlstatus"), each.dlstatus) << index;
        EXPECT_EQ(exists(update() + name), each.dlstatus == "0") << index;
    }
}

// The server ignores the range and offers all 5000 bytes. With 2000 on disk the download fails and
// the file is removed: dlstatus 1 without an MD5, 3 with one. With all 5000 on disk and a matching
// MD5 it succeeds with status 200. The first two cases report 206 although the server was told not
// to honour ranges.
TEST_F(QZHttpClientTest, ARefusedRangeIsGoodOnlyWhenAnMD5SaysSo) {
    const std::string whole = support::generatedBytes(0, 5000);
    server.on("/whole", support::serve({.size = 5000, .honourRange = false}));
    const struct {
        std::string present;
        std::string md5;
        std::string status;
        std::string dlstatus;
        bool kept;
    } cases[] = {
        // Without an MD5 a part would pass as the file.
        {whole.substr(0, 2000), "", "206", "1", false},
        {whole.substr(0, 2000), lowerMD5(whole), "206", "3", false},
        // A whole resource as long as the file says that nothing is missing.
        {whole, lowerMD5(whole), "200", "0", true},
    };
    int index = 0;
    for (const auto& each : cases) {
        const std::string name = "r" + std::to_string(++index);
        folder.write("update/" + name, each.present);
        download(name, server.url("/whole"), each.md5);
        EXPECT_EQ(result(name, "status"), each.status) << index;
        EXPECT_EQ(result(name, "dlstatus"), each.dlstatus) << index;
        EXPECT_EQ(exists(update() + name), each.kept) << index;
    }
}

// The body of an error page must not be appended to the part. After the 404 the file still holds
// exactly its first 1000 bytes, so a later request can go on from there. A 416 to a file that
// passes its MD5 is a success, even though the HTTP status given to the script is still 416.
TEST_F(QZHttpClientTest, AnErrorToAResumedRequestLeavesThePartAndA416MeansComplete) {
    const std::string whole = support::generatedBytes(0, 3000);
    server.on("/gone", support::serve({.text = "<html>no such file</html>", .code = 404}));
    server.on("/done", support::serve({.text = "<html>nothing left</html>", .code = 416}));
    folder.write("update/part", whole.substr(0, 1000));
    download("part", server.url("/gone"), lowerMD5(whole));
    EXPECT_EQ(result("part", "status"), "404");
    EXPECT_EQ(result("part", "dlstatus"), "1");
    EXPECT_TRUE(support::readText(update() + "part") == whole.substr(0, 1000));

    folder.write("update/done", whole);
    download("done", server.url("/done"), lowerMD5(whole));
    EXPECT_EQ(result("done", "status"), "416");
    EXPECT_EQ(result("done", "dlstatus"), "0");
    EXPECT_TRUE(support::readText(update() + "done") == whole);
}

TEST_F(QZHttpClientTest, AFailedWriteOrCloseOfTheTargetIsStatus2) {
    server.on("/small", support::serve({.size = 5000}));
    server.on("/large", support::serve({.size = 300000}));
    // Writes beyond 4 KiB fail, without the signal that would end the process.
    const auto oldHandler = signal(SIGXFSZ, SIG_IGN);
    rlimit old{};
    getrlimit(RLIMIT_FSIZE, &old);
    // Only the soft limit is lowered. An ordinary process may raise it again up to the hard limit,
    // which is what makes the restore below possible.
    rlimit small = old;
    small.rlim_cur = 4096;
    setrlimit(RLIMIT_FSIZE, &small);
    download("small", server.url("/small"));
    download("large", server.url("/large"));
    // The statuses are collected first and checked after the restore, because the limit and the
    // signal setting apply to the whole process and would affect other files it writes.
    const std::string smallStatus = result("small", "dlstatus");
    const std::string largeStatus = result("large", "dlstatus");
    setrlimit(RLIMIT_FSIZE, &old);
    signal(SIGXFSZ, oldHandler);
    EXPECT_EQ(smallStatus, "2");
    EXPECT_EQ(largeStatus, "2");
    // A target that could not be written completely is removed, so no later request takes it for a
    // part to resume.
    EXPECT_FALSE(exists(update() + "small"));
    EXPECT_FALSE(exists(update() + "large"));
}

TEST_F(QZHttpClientTest, APauseIsNoStallUntilTheClockSaysSo) {
    // Time stands still, however often libcurl reports meanwhile.
    support::ManualClock clock;
    const std::string whole = support::generatedBytes(0, 200000);
    // The server is silent for a real second after 50000 bytes. The stall check measures by the
    // manual clock, which nobody advances here, so the download must finish.
    server.on("/slow", support::serve({.size = 200000, .pauseAfter = 50000, .pauseFor = 1000ms}));
    download("slow", server.url("/slow"), lowerMD5(whole));
    EXPECT_EQ(result("slow", "dlstatus"), "0");
    EXPECT_TRUE(support::readText(update() + "slow") == whole);
}

// The server sends 1000 bytes and then nothing for 60 seconds, longer than result() waits. The
// response can only come in time because the client gives up by the manual clock, with status -1
// and dlstatus 7.
TEST_F(QZHttpClientTest, FiveSecondsWithoutABytePassAsAStall) {
    support::ManualClock clock;
    server.on("/stuck", support::serve({.size = 200000, .pauseAfter = 1000, .pauseFor = 60s}));
    std::atomic<bool> done = false;
    // The clock moves from a thread of its own because result() keeps this one busy with frames.
    std::thread ticking([&] {
        while (!done) {
            clock.advance(1000);
            std::this_thread::sleep_for(20ms);
        }
    });
    download("stuck", server.url("/stuck"));
    const std::string status = result("stuck", "status");
    const std::string dlstatus = result("stuck", "dlstatus");
    // The thread is joined before any check of the statuses. Destroying a std::thread that is
    // still joinable would end the process.
    done = true;
    ticking.join();
    EXPECT_EQ(status, "-1");
    EXPECT_EQ(dlstatus, "7");
}

// The file's 60000 bytes would fit into the 100000 reported as free, and the download is still
// refused with dlstatus 6: the client asks for more room than the file alone needs.
TEST_F(QZHttpClientTest, TooLittleStorageStopsAtTheFirstKnownTotal) {
    QZHttpClient::replaceFreeSpace([] { return 100000L; });
    server.on("/big", support::serve({.size = 60000}));
    download("big", server.url("/big"));
    EXPECT_EQ(result("big", "status"), "-1");
    EXPECT_EQ(result("big", "dlstatus"), "6");
}

// The announced size is 2^63 - 1, far past a 32-bit count. The first report must give at least
// 2147483647 instead of a wrapped or negative number. The transfer cannot finish, so the test
// stops it.
TEST_F(QZHttpClientTest, ATotalPastTheLargestCountReadsAsTheLargest) {
    server.on("/endless",
              support::serve(
                  {.size = std::numeric_limits<std::int64_t>::max(), .pauseAfter = 1000, .pauseFor = 60s}));
    download("endless", server.url("/endless"), {}, "endless = request");
    ASSERT_TRUE(waitFor("#reports.endless > 0"));
    EXPECT_EQ(runLua("return reports.endless[1].dltotal >= 2147483647"), "true");
    runLua("endless:stop()");
    EXPECT_EQ(result("endless", "dlstatus"), "1");
}

// The finished file has 3000000010 bytes, while dltotal is held at 2147483647. Only the last 10
// bytes travel, since the request resumes from the part.
TEST_F(QZHttpClientTest, AFileOfMoreBytesThanTheLargestCountReportsTheLargest) {
    constexpr std::int64_t kPresent = 3'000'000'000;
    // Reports 2^40 free bytes, so the real disk of the machine does not decide the outcome.
    QZHttpClient::replaceFreeSpace([] { return 1L << 40; });
    server.on("/far", support::serve({.size = kPresent + 10}));
    // Sparse: the part on disk takes no room.
    std::ofstream(update() + "far").close();
    std::filesystem::resize_file(update() + "far", kPresent);
    download("far", server.url("/far"));
    EXPECT_EQ(result("far", "status"), "206");
    EXPECT_EQ(result("far", "dltotal"), "2147483647");
    EXPECT_EQ(std::filesystem::file_size(update() + "far"), kPresent + 10);
}

// The handler is still called after stop(), with status -1 and dlstatus 1. Waiting for a progress
// report first makes sure that the transfer is running when it is stopped.
TEST_F(QZHttpClientTest, AStoppedDownloadEndsWithoutAResponse) {
    server.on("/stuck", support::serve({.size = 200000, .pauseAfter = 1000, .pauseFor = 60s}));
    download("stopped", server.url("/stuck"), {}, "stopped = request");
    ASSERT_TRUE(waitFor("#reports.stopped > 0"));
    runLua("stopped:stop()");
    EXPECT_EQ(result("stopped", "status"), "-1");
    EXPECT_EQ(result("stopped", "dlstatus"), "1");
}

TEST_F(QZHttpClientTest, ProgressReachesTheScriptAtMostOnceAFrame) {
    server.on("/file", support::serve({.size = 3000000}));
    download("often", server.url("/file"));
    // The loop counts its own frames instead of calling waitFor, because that count is the upper
    // bound for the number of reports. The limit of 100000 keeps a lost response from hanging the
    // test.
    int frames = 0;
    while (runLua("return results.often == nil") == "true" && frames < 100000) {
        frame();
        ++frames;
        std::this_thread::sleep_for(1ms);
    }
    EXPECT_EQ(result("often", "dlstatus"), "0");
    EXPECT_LE(std::stoi(runLua("return #reports.often")), frames);
    EXPECT_EQ(runLua("return reports.often[#reports.often].dlnow <= 3000000"), "true");
}

// Folder and name are joined as plain text. "a/b/c" and "file" give "a/b/cfile": the folders a and
// b are made because a slash follows them, and c becomes the start of the file name. A caller who
// means a folder has to end it with a slash.
TEST_F(QZHttpClientTest, OnlyFoldersThatASlashEndsAreMade) {
    server.on("/f", support::serve({.text = "x"}));
    const std::string base = folder.path() + "a/b/c";
    runLua("QZHttpClient:toGet(respond('dir'), nil, '" + server.url("/f") + "', true, false, 5, '" + base +
           "', 'file')");
    EXPECT_EQ(result("dir", "dlstatus"), "0");
    EXPECT_EQ(support::readText(folder.path() + "a/b/cfile"), "x");
    EXPECT_FALSE(exists(folder.path() + "a/b/c"));
    // Without a name, the url's last part names the file.
    runLua("QZHttpClient:toGet(respond('named'), nil, '" + server.url("/f") + "', true, false, 5, '" +
           folder.path() + "')");
    EXPECT_EQ(result("named", "dlstatus"), "0");
    EXPECT_EQ(support::readText(folder.path() + "f"), "x");
}

// The text before "|{&&}|" goes to the script as data and the rest to the file; dltotal counts the
// file's part only when both are there, 10 in the first case. Without the separator the whole body
// is the head, its 11 bytes are the total and the file ends up empty. An empty body gives dlstatus
// 8.
TEST_F(QZHttpClientTest, AFileDownloadCutsItsHeadOff) {
    server.on("/both", support::serve({.text = "abc|{&&}|0123456789"}));
    server.on("/head", support::serve({.text = "only a head"}));
    server.on("/empty", support::serve({.text = ""}));
    const struct {
        std::string path;
        std::string data;
        std::string dlstatus;
        std::string dltotal;
        std::string file;
    } cases[] = {
        {"/both", "abc", "0", "10", "0123456789"},
        {"/head", "only a head", "0", "11", ""},
        {"/empty", "nil", "8", "0", ""},
    };
    int index = 0;
    for (const auto& each : cases) {
        const std::string name = "g" + std::to_string(++index);
        // The earlier content must be gone in all three cases, including the failed one. Unlike a
        // saved toGet, this request does not go on from what is on disk.
        folder.write("update/" + name, "an earlier file");
        runLua("QZHttpClient:toGetFile(respond('" + name + "'), nil, '" + server.url(each.path) + "', '" +
               name + "')");
        EXPECT_EQ(result(name, "data"), each.data) << each.path;
        EXPECT_EQ(result(name, "dlstatus"), each.dlstatus) << each.path;
        EXPECT_EQ(result(name, "dltotal"), each.dltotal) << each.path;
        EXPECT_EQ(support::readText(update() + name), each.file) << each.path;
    }
}

TEST_F(QZHttpClientTest, ADownloadedFileIsReadInPlaceOfTheAppsOwnThatWasReadBefore) {
    eng::FileUtils* files = eng::FileUtils::getInstance();
    files->setPackagePath(folder.path() + "package");
    std::filesystem::create_directories(update() + "Image");
    // Small, and large enough to go to the file while it arrives.
    for (const std::string& body : {std::string("downloaded"), std::string(std::size_t{300} * 1024, 'd')}) {
        const std::string name = "ui" + std::to_string(body.size());
        const std::string file = "Image/" + name + ".txt";
        folder.write("package/" + file, "the app's");
        // This read checks the package's text and also makes the path known to FileUtils before
        // the download. If the earlier lookup still held afterwards, the last check would get the
        // app's text back instead of the downloaded one.
        ASSERT_EQ(files->getFileData(file), "the app's");
        server.on("/" + name, support::serve({.text = "head|{&&}|" + body}));
        runLua("QZHttpClient:toGetFile(respond('" + name + "'), nil, '" + server.url("/" + name) + "', '" +
               file + "')");
        ASSERT_EQ(result(name, "dlstatus"), "0");
        EXPECT_EQ(files->getFileData(file), body) << body.size();
    }
}

// With both flags set, the archive is unpacked before the response, and the archive file is gone
// afterwards whether that worked or not. An entry that climbs out with "../" fails the whole
// request with dlstatus 5 and writes nothing outside the update folder.
TEST_F(QZHttpClientTest, AnArchiveIsUnpackedInPlaceAndDeleted) {
    server.on("/good.zip", support::serve({.text = zipOf({{"pack/a.txt", "alpha"}, {"b.txt", "beta"}})}));
    server.on("/bad.zip", support::serve({.text = "no archive"}));
    server.on("/evil.zip", support::serve({.text = zipOf({{"ok.txt", "ok"}, {"../evil.txt", "out"}})}));
    const struct {
        std::string path;
        std::string dlstatus;
    } cases[] = {{"/good.zip", "0"}, {"/bad.zip", "5"}, {"/evil.zip", "5"}};
    int index = 0;
    for (const auto& each : cases) {
        const std::string name = "u" + std::to_string(++index);
        // No file name is given, so the archive is stored under the last part of its url, which is
        // the path that the check below looks for.
        runLua("QZHttpClient:toGet(respond('" + name + "'), nil, '" + server.url(each.path) +
               "', true, true)");
        EXPECT_EQ(result(name, "dlstatus"), each.dlstatus) << each.path;
        EXPECT_FALSE(exists(update() + each.path.substr(1))) << each.path;
    }
    EXPECT_EQ(support::readText(update() + "pack/a.txt"), "alpha");
    EXPECT_EQ(support::readText(update() + "b.txt"), "beta");
    EXPECT_EQ(runLua("return results.u2.dlmsg:sub(1, 10)"), "open file:");
    EXPECT_FALSE(exists(folder.path() + "evil.txt"));
}

// Registering an unzip handler moves the unpacking to a worker thread and holds the response back
// until it is over. The script gets one response, not one for the transfer and another for the
// archive. That map has no dltotal.
TEST_F(QZHttpClientTest, AnUnzipHandlerHearsTheWorkerAndTheResponseComesAtItsEnd) {
    std::string big;
    // Joins 40 stretches of 50000 bytes into 2000000, each starting 7 further on in the generated
    // sequence.
    for (std::int64_t index = 0; index < 40; ++index) {
        big += support::generatedBytes(index * 7, 50000);
    }
    const std::string archive = zipOf({{"one.bin", big}, {"two.txt", "two"}});
    server.on("/patch.zip", support::serve({.text = archive}));
    server.on("/evil.zip", support::serve({.text = zipOf({{"../evil.txt", "out"}})}));
    runLua("local request = QZHttpClient:toGet(respond('w'), report('w'), '" + server.url("/patch.zip") +
           "', true, false)\nrequest:registUnzipScript(unzipped('w'))");
    runLua("local request = QZHttpClient:toGet(respond('e'), nil, '" + server.url("/evil.zip") +
           "', true, false)\nrequest:registUnzipScript(unzipped('e'))");
    // Each frame tells the scheduler that 100ms passed, so the timed callbacks of the unpacking
    // fall due sooner.
    ASSERT_TRUE(waitFor("results.w ~= nil and results.e ~= nil", 20s, 100ms));
    EXPECT_EQ(runLua("return calls.w"), "1");
    EXPECT_EQ(result("w", "status"), "200");
    EXPECT_EQ(result("w", "dlstatus"), "0");
    EXPECT_EQ(result("w", "dltotal"), "nil");
    EXPECT_TRUE(support::readText(update() + "one.bin") == big);
    EXPECT_EQ(support::readText(update() + "two.txt"), "two");
    EXPECT_FALSE(exists(update() + "patch.zip"));
    // unzipTotal is the size of the archive itself, not of the unpacked files, and unzipNow may
    // not exceed it.
    EXPECT_EQ(
        runLua("for _, map in ipairs(unzips.w) do if map.unzipTotal ~= " + std::to_string(archive.size()) +
               " or map.unzipNow > map.unzipTotal then return false end end return true"),
        "true");
    // The two statuses are separate: the transfer went well with 200, and the failure of the
    // unpacking shows only in dlstatus 5.
    EXPECT_EQ(result("e", "status"), "200");
    EXPECT_EQ(result("e", "dlstatus"), "5");
    EXPECT_FALSE(exists(folder.path() + "evil.txt"));
}

TEST_F(QZHttpClientTest, AnUnzipHandlerLeavesNothingBehindWhenNoWorkerStarts) {
    server.on("/gone", support::serve({.text = "no", .code = 404}));
    // Counted before the response, progress and unzip handlers are registered. The same number at
    // the end shows that all three were released.
    const long handlers = eng::LuaEngine::existing()->getHandlerCount();
    runLua("local request = QZHttpClient:toGet(respond('lost'), report('lost'), '" + server.url("/gone") +
           "', true, false)\nrequest:registUnzipScript(unzipped('lost'))");
    EXPECT_EQ(result("lost", "dlstatus"), "1");
    // Further frames would bring out a second response, and they give the finished request the
    // chance to let go of its handlers.
    frame();
    frame();
    EXPECT_EQ(runLua("return calls.lost"), "1");
    EXPECT_EQ(eng::LuaEngine::existing()->getHandlerCount(), handlers);
}

TEST_F(QZHttpClientTest, AnArchiveIsUnpackedInPlaceWhenNoWorkerCanStart) {
    server.on("/patch.zip", support::serve({.text = zipOf({{"a.txt", "alpha"}})}));
    runLua("local request = QZHttpClient:toGet(respond('p'), nil, '" + server.url("/patch.zip") +
           "', true, false)\nrequest:registUnzipScript(unzipped('p'))");
    // The transfer is over, and its response waits for the main thread.
    const auto end = std::chrono::steady_clock::now() + 20s;
    // No frame runs in this loop, so the response stays undelivered. The transfer has to be over
    // before threads are refused, since the HTTP client needs a thread of its own; an idle one
    // after the request shows that it is done.
    while ((server.requestsTo("/patch.zip") == 0 || eng::HttpClient::getIdleThreads() == 0) &&
           std::chrono::steady_clock::now() < end) {
        std::this_thread::sleep_for(1ms);
    }
    // No thread starts while each new one asks for more stack than there is memory.
    pthread_attr_t attributes;
    ASSERT_EQ(pthread_getattr_default_np(&attributes), 0);
    std::size_t stack = 0;
    pthread_attr_getstacksize(&attributes, &stack);
    // Asks for 2^46 bytes, or 64 TiB, of stack. The default attributes apply to the whole process
    // and to each std::thread started from now on, so the old size is kept for restoring.
    pthread_attr_setstacksize(&attributes, std::size_t{1} << 46);
    pthread_setattr_default_np(&attributes);
    // Tries it out, as some systems may grant such a stack. std::thread throws std::system_error
    // when the thread cannot be started.
    const bool refused = [] {
        try {
            std::thread([] {}).join();
            return false;
        } catch (const std::system_error&) {
            return true;
        }
    }();
    // The frames that deliver the response run inside result(), so the client tries to start its
    // worker while threads are still refused. The limit is lifted before the skip and before any
    // check.
    const std::string dlstatus = refused ? result("p", "dlstatus") : std::string();
    pthread_attr_setstacksize(&attributes, stack);
    pthread_setattr_default_np(&attributes);
    pthread_attr_destroy(&attributes);
    if (!refused) {
        GTEST_SKIP() << "threads start whatever stack they ask for";
    }
    EXPECT_EQ(dlstatus, "0");
    EXPECT_EQ(support::readText(update() + "a.txt"), "alpha");
    EXPECT_FALSE(exists(update() + "patch.zip"));
    // One response and no unzip map: the archive was unpacked on the main thread, without
    // progress.
    EXPECT_EQ(runLua("return calls.p .. ' ' .. #unzips.p"), "1 0");
}

TEST_F(QZHttpClientTest, ARestartDuringADownloadOrAnUnpackCallsNoOldHandler) {
    server.on("/stuck", support::serve({.size = 300000, .pauseAfter = 150000, .pauseFor = 60s}));
    std::string big;
    // Makes 20000000 bytes, enough work for the worker to be still unpacking when the restart
    // comes.
    for (int index = 0; index < 200; ++index) {
        big += support::generatedBytes(index, 100000);
    }
    server.on("/patch.zip", support::serve({.text = zipOf({{"large.bin", big}})}));
    download("during", server.url("/stuck"));
    runLua("local request = QZHttpClient:toGet(respond('unpack'), nil, '" + server.url("/patch.zip") +
           "', true, false)\nrequest:registUnzipScript(unzipped('unpack'))");
    ASSERT_TRUE(waitFor("#reports.during > 0"));
    const auto end = std::chrono::steady_clock::now() + 20s;
    // There is no sleep here, so the worker is noticed soon after it starts. The loop also ends if
    // the unpacked file already appeared, and the next check then requires a live worker.
    while (support::threadsNamed("http-unzip") == 0 && !exists(update() + "large.bin") &&
           std::chrono::steady_clock::now() < end) {
        frame();
    }
    ASSERT_EQ(support::threadsNamed("http-unzip"), 1);
    const long before = eng::Ref::getLiveCount();
    eng::Director* director = eng::Director::getInstance();
    bool restarted = false;
    // purify takes the function to run at the restart, and the main loop below carries it out.
    director->purify([&] { restarted = true; });
    director->mainLoop(16ms);
    EXPECT_TRUE(restarted);
    EXPECT_LT(eng::Ref::getLiveCount(), before);
    eng::FileUtils::getInstance()->setResUpdtDirectory(folder.path());
    // The worker ends on its own.
    while (support::threadsNamed("http-unzip") > 0 && std::chrono::steady_clock::now() < end) {
        std::this_thread::sleep_for(10ms);
    }
    // Thirty frames of 100ms give a callback that survived the restart three seconds of scheduler
    // time to show itself.
    for (int count = 0; count < 30; ++count) {
        frame(100ms);
    }
    // In Lua, `and` yields its last operand when the ones before it are true. The text "0"
    // therefore means that neither response came and that no unzip map was recorded.
    EXPECT_EQ(runLua("return results.during == nil and results.unpack == nil and #unzips.unpack"), "0");
    // The worker does not depend on the objects that the restart released, and it still writes the
    // file completely.
    EXPECT_TRUE(support::readText(update() + "large.bin") == big);
}

TEST_F(QZHttpClientTest, OnlyAScriptFileReloadsThePatchesOnceUnpacked) {
    // Script/Script1 is the patch of a device that is no 64-bit ARM one.
    services::replaceCpu(services::CpuInfo{});
    constexpr const char* kKey = "a key of the script packs";
    // Drops any QZFile made earlier, so the next one starts without Lua files and the key below is
    // set before a pack is read.
    QZFile::destroyInstance();
    eng::configuration::set("script_pack_key", kKey);
    eng::FileUtils::getInstance()->setResUpdtDirectory(folder.path());
    const std::string patch = zipOf({{"Script/Script1", pack_fixture::packOf({{"b", "downloaded"}}, kKey)}});
    server.on("/patch.zip", support::serve({.text = patch}));
    // The order matters: the plain file goes first, while no patch is loaded. After the script
    // file the list stays filled and could no longer show that nothing was reloaded.
    for (const bool scriptFile : {false, true}) {
        const std::string name = scriptFile ? "script.zip" : "other.zip";
        // Made from C++ with empty handlers, so no Lua map tells when it is done. The reference
        // keeps the client alive for the scheduler queries in the loop below.
        const eng::RefPtr<QZHttpClient> client = QZHttpClient::toGet({}, {}, server.url("/patch.zip").c_str(),
                                                                     true, false, 30, nullptr, name.c_str());
        client->setScriptFile(scriptFile);
        client->registUnzipScript({});
        const auto end = std::chrono::steady_clock::now() + 20s;
        // The request is finished when neither the response callback nor the unzip callback is
        // scheduled any more. Both must be watched, as the work passes from the first to the
        // second.
        while (
            eng::Scheduler::getInstance()->isScheduled(client.get(),
                                                       &QZHttpClient::dispatchResponseCallback) ||
            eng::Scheduler::getInstance()->isScheduled(client.get(), &QZHttpClient::dispatchUnzipCallback)) {
            ASSERT_LT(std::chrono::steady_clock::now(), end);
            frame(250ms);
            std::this_thread::sleep_for(1ms);
        }
        EXPECT_EQ(client->getStatus(), QZHttpClient::kNoError);
        const pack_fixture::Named expected =
            scriptFile ? pack_fixture::Named{{"b", "downloaded"}} : pack_fixture::Named{};
        EXPECT_EQ(pack_fixture::namesAndTexts(QZFile::getInstance()->getLuaFiles()), expected);
    }
    // QZFile and the CPU description are shared by the process, so both are put back for the tests
    // that follow.
    QZFile::destroyInstance();
    services::replaceCpu(std::nullopt);
}

TEST_F(QZHttpClientTest, EveryServerFaultEndsInTheRightBytesOrAStatus) {
    constexpr std::int64_t kSize = 250000;
    constexpr std::int64_t kPresent = 120000;
    const std::string whole = support::generatedBytes(0, kSize);
    std::string wrong = whole;
    // Flips one bit, 10 bytes before the end. The length stays right, so only the MD5 can tell,
    // and the position lies behind the first 120000 bytes, so a resumed download receives it too.
    wrong[kSize - 10] = static_cast<char>(wrong[kSize - 10] ^ 1);
    server.on("/pause", support::serve({.size = kSize, .pauseAfter = 60000, .pauseFor = 300ms}));
    server.on("/cut", support::serve({.size = kSize, .cutAfter = 60000}));
    server.on("/file", support::serve({.size = kSize}));
    server.on("/redirect", support::redirect(server.url("/file")));
    // The target holds exactly the right bytes. If a redirect to a local file were followed, the
    // result would be "0" instead of the expected "1".
    server.on("/to-file", support::redirect("file://" + folder.write("local.bin", whole)));
    server.on("/ignored", support::serve({.size = kSize, .honourRange = false}));
    // A fresh download is left with the text "done" and a resumed one with its 120000 bytes.
    // Neither matches the MD5, so a 416 alone does not make a file complete.
    server.on("/416", support::serve({.text = "done", .code = 416}));
    server.on("/error", support::serve({.text = std::string(200000, 'e'), .code = 500}));
    server.on("/wrong", support::serve({.text = wrong}));
    const struct {
        std::string path;
        // "dlstatus" of a fresh and of a resumed download.
        std::string fresh;
        std::string resumed;
    } cases[] = {
        {"/pause", "0", "0"},   {"/cut", "1", "1"}, {"/redirect", "0", "0"}, {"/to-file", "1", "1"},
        {"/ignored", "0", "3"}, {"/416", "3", "3"}, {"/error", "1", "1"},    {"/wrong", "3", "3"},
    };
    int index = 0;
    for (const auto& each : cases) {
        for (const bool resumed : {false, true}) {
            const std::string name = "f" + std::to_string(++index);
            if (resumed) {
                // Leaves the first 120000 bytes under the target's name, which makes the request a
                // resumed one.
                folder.write("update/" + name, whole.substr(0, kPresent));
            }
            download(name, server.url(each.path), lowerMD5(whole));
            const std::string dlstatus = result(name, "dlstatus");
            EXPECT_EQ(dlstatus, resumed ? each.resumed : each.fresh)
                << each.path << (resumed ? " resumed" : "");
            if (dlstatus == "0") {
                EXPECT_TRUE(support::readText(update() + name) == whole) << each.path;
            }
        }
    }
}

// The process that the next test kills; it only runs when that test starts it.
TEST_F(QZHttpClientTest, KilledDownloader) {
    // The parent passes the url through the environment. In an ordinary run the variable is
    // missing and the test is skipped.
    const char* url = std::getenv("QUAZEL_KILLED_URL");
    if (!url) {
        GTEST_SKIP() << "started by KilledDownloadIsResumedByTheNextProcess";
    }
    // Replaces the folder that this process's own fixture set, so that the part lands where the
    // parent looks for it.
    eng::FileUtils::getInstance()->setResUpdtDirectory(std::getenv("QUAZEL_KILLED_FOLDER"));
    download("killed", url);
    // The condition cannot become true, so frames go on until the parent kills the process. The 60
    // seconds bound its life if that does not happen.
    waitFor("false", 60s);
}

TEST_F(QZHttpClientTest, KilledDownloadIsResumedByTheNextProcess) {
    constexpr std::int64_t kSize = 600000;
    const std::string whole = support::generatedBytes(0, kSize);
    // The server stops after 300000 of 600000 bytes, which leaves the child in the middle of its
    // download when it is killed.
    server.on("/file", support::serve({.size = kSize, .pauseAfter = 300000, .pauseFor = 60s}));
    const std::string filter = "--gtest_filter=QZHttpClientTest.KilledDownloader";
    const std::string urlSetting = "QUAZEL_KILLED_URL=" + server.url("/file");
    const std::string folderSetting = "QUAZEL_KILLED_FOLDER=" + folder.path();
    std::vector<char*> environment;
    // Only pointers are copied. The two setting strings have to outlive the posix_spawn call, and
    // the list has to end with a null pointer.
    for (char** each = environ; *each; ++each) {
        environment.push_back(*each);
    }
    environment.push_back(const_cast<char*>(urlSetting.c_str()));
    environment.push_back(const_cast<char*>(folderSetting.c_str()));
    environment.push_back(nullptr);
    char* arguments[] = {const_cast<char*>("/proc/self/exe"), const_cast<char*>(filter.c_str()), nullptr};
    pid_t child = 0;
    ASSERT_EQ(posix_spawn(&child, "/proc/self/exe", nullptr, nullptr, arguments, environment.data()), 0);
    const std::string target = update() + "killed";
    const auto end = std::chrono::steady_clock::now() + 30s;
    // Waits for 200000 bytes on disk, fewer than the 300000 sent before the pause. The client must
    // therefore write while it receives, not only at the end.
    while ((!exists(target) || std::filesystem::file_size(target) < 200000) &&
           std::chrono::steady_clock::now() < end) {
        std::this_thread::sleep_for(5ms);
    }
    // SIGKILL cannot be caught, so the child neither flushes nor cleans up. The part consists of
    // what it had already handed to the system.
    kill(child, SIGKILL);
    int status = 0;
    // Once the child has been waited for, nothing writes to the file any more and its size can be
    // measured.
    waitpid(child, &status, 0);
    ASSERT_TRUE(exists(target));
    const auto present = static_cast<std::int64_t>(std::filesystem::file_size(target));
    ASSERT_GT(present, 0);

    // Registers the path again, this time without the pause, so the second download can finish.
    server.on("/file", support::serve({.size = kSize}));
    download("killed", server.url("/file"), lowerMD5(whole));
    EXPECT_EQ(result("killed", "dlstatus"), "0");
    // The range has to start at exactly the size left behind. One byte more or less would shift
    // the rest and fail the MD5.
    EXPECT_EQ(server.received().back().rangeStart(), present);
    EXPECT_TRUE(support::readText(target) == whole);
}

// The server sends each body back, so the data in the response shows what was posted: the given
// text, or the content of the named file. A POST that asks for a saved file is turned down with
// dlstatus 4.
TEST_F(QZHttpClientTest, PostsSendTheTextOrTheFile) {
    server.on("/echo", [](const support::HttpTestRequest& request, support::HttpTestReply& reply) {
        reply.head(200, static_cast<std::int64_t>(request.body.size()));
        reply.write(request.body);
    });
    const std::string file = folder.write("body.txt", "from a file");
    runLua("QZHttpClient:toPost(respond('text'), nil, '" + server.url("/echo") +
           "', 'a=1&b=2', false, false)");
    runLua("QZHttpClient:toPostFile(respond('file'), nil, '" + server.url("/echo") + "', '" + file + "')");
    runLua("QZHttpClient:toPost(respond('saved'), nil, '" + server.url("/echo") + "', 'x', true, false)");
    EXPECT_EQ(result("text", "data"), "a=1&b=2");
    EXPECT_EQ(result("file", "data"), "from a file");
    EXPECT_EQ(result("saved", "dlstatus"), "4");
    EXPECT_EQ(server.received().front().method, "POST");
}

// A response handler that is no function raises a Lua error, while a progress handler of the wrong
// type, such as 7, is accepted. A missing url gives nil instead of a request.
TEST_F(QZHttpClientTest, TheBindingsCheckTheResponseHandlerAndGiveTheirDefaults) {
    server.on("/f", support::serve({.text = "f"}));
    const std::string url = quoted(server.url("/f"));
    EXPECT_TRUE(runLua("return QZHttpClient:toGet(1, nil, " + url + ", false, false)")
                    .starts_with("error: error in function 'lua_quazel_QZHttpClient_toGet'."));
    EXPECT_TRUE(runLua("return QZHttpClient:toGetFile({}, nil, " + url + ", 'x')")
                    .starts_with("error: error in function 'lua_quazel_QZHttpClient_toGetFile'."));
    EXPECT_EQ(runLua("return QZHttpClient:toGet(function() end, nil, nil, false, false)"), "nil");
    EXPECT_EQ(runLua("return QZHttpClient:toGet(function() end, 7, " + url + ", false, false) ~= nil"),
              "true");
    // The timeout is a setting of the shared HttpClient, so each request replaces the one before.
    // Left out, it is 5 for toGet and 30 for toPost; the explicit 12 then takes over.
    EXPECT_EQ(eng::HttpClient::getInstance()->getTransferTimeout(), 5);
    runLua("QZHttpClient:toPost(function() end, nil, " + url + ", '', false, false)");
    EXPECT_EQ(eng::HttpClient::getInstance()->getTransferTimeout(), 30);
    runLua("QZHttpClient:toGet(function() end, nil, " + url + ", false, false, 12)");
    EXPECT_EQ(eng::HttpClient::getInstance()->getTransferTimeout(), 12);
    // An object made with new sends nothing, and each of its methods is safe.
    EXPECT_EQ(runLua(R"(
        local made = QZHttpClient:new()
        made:addMD5Str('x')
        made:registUnzipScript(function() end)
        made:stop()
        QZHttpClient:QZSleepFor(1)
        return made ~= nil)"),
              "true");
}

} // namespace
