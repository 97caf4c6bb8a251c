/*
 * Measures the HTTP client against a loopback server: the speed and memory of a saved download,
 * and the smoothness of the main loop while an archive is unpacked. Lua starts each request, and
 * its callback puts the result into the global `done`. The C++ side then runs frames until that
 * global is set, since callbacks arrive through the frame's scheduler and main thread tasks. The
 * update directory has to be set before a request, as the results are looked for below it.
 */
#include "app/digests/digests.h"
#include "app/packs/qz_zip.h"
#include "bench/support/measure.h"
#include "engine/core/main_thread_queue.h"
#include "engine/core/ref.h"
#include "engine/core/scheduler.h"
#include "engine/files/file_utils.h"
#include "engine/network/http_client.h"
#include "tests/support/http_test_server.h"
#include "tests/support/lua_run.h"
#include "tests/support/temporary_folder.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

namespace {

using namespace std::chrono_literals;
using support::runLua;

constexpr std::int64_t kDownloadSize = std::int64_t{256} << 20;
constexpr std::int64_t kMiB = std::int64_t{1} << 20;

// A frame without drawing: callbacks, the main thread's tasks and the autorelease pool.
void frame() {
    // The scheduler is told 16 ms whatever time has really passed, so its clock differs from the
    // wall clock.
    eng::Scheduler::getInstance()->update(16ms);
    eng::runMainThreadTasks();
    eng::drainAutoreleasePool();
}

// Runs frames, 100 µs apart, until the Lua expression holds; gives the longest frame in seconds.
double framesUntil(const std::string& condition, std::chrono::seconds limit = 300s) {
    // The condition is tested before each frame, so one that already holds gives 0 without running
    // any. The time limit ends the loop without an error, which is why callers check the
    // download's status afterwards. The sleep lies outside the timed part.
    double longest = 0;
    const auto end = std::chrono::steady_clock::now() + limit;
    while (runLua("return " + condition) != "true" && std::chrono::steady_clock::now() < end) {
        longest = std::max(longest, bench::secondsOf(&frame));
        std::this_thread::sleep_for(100us);
    }
    return longest;
}

// The digest that the served bytes must have. The file is written in pieces of 1 MiB, so the 256
// MiB are never held at once.
std::string lowerMD5OfGenerated(std::int64_t size) {
    const support::TemporaryFolder scratch;
    const std::string path = scratch.path() + "whole";
    {
        // The inner block closes the stream, which flushes it, before the file is hashed.
        std::ofstream file(path, std::ios::binary);
        for (std::int64_t offset = 0; offset < size; offset += kMiB) {
            file << support::generatedBytes(offset, static_cast<std::size_t>(std::min(kMiB, size - offset)));
        }
    }
    return QZFileMD5(path);
}

// Goal: "vsCurl" at most 1.3, a saved 256 MiB download from the loopback server without an MD5 against
// the curl command in the same run (0 when there is none); "addedPeakMiB" under 8 with and without one:
// how far the peak resident size rises above the size before the download.
void SavedDownloadOf256MiB(benchmark::State& state) {
    const bool withMD5 = state.range(0) != 0;
    support::HttpTestServer server;
    server.on("/big", support::serve({.size = kDownloadSize}));
    support::TemporaryFolder folder;
    eng::FileUtils::getInstance()->setResUpdtDirectory(folder.path());
    std::filesystem::create_directories(folder.path() + "update");
    const std::string target = folder.path() + "update/big";
    // Computed ahead of the loop, so that it adds neither time nor memory to the measured
    // download.
    const std::string md5 = withMD5 ? lowerMD5OfGenerated(kDownloadSize) : std::string();
    const bool haveCurl = std::system("command -v curl > /dev/null 2>&1") == 0;
    // Larger than any real round, so the first one replaces it. The fastest round counts, which
    // drops disturbances from outside.
    double ours = 1e9;
    double theirs = 1e9;
    double addedPeak = 0;
    bool good = true;
    for (auto _ : state) {
        // Without this the file of the round before could pass the size check below.
        std::filesystem::remove(target);
        eng::drainAutoreleasePool();
        // The current size is taken first and the peak reset after it, so the difference covers
        // what the download adds and not an earlier high.
        const long before = bench::residentKilobytes();
        bench::resetPeakResident();
        ours = std::min(
            ours, bench::secondsOf([&] {
                // Clearing `done` first keeps the wait from ending on the result of the previous
                // round. The digest is added before any frame runs.
                runLua("done = nil\nlocal request = QZHttpClient:toGet(function(map) done = map end, nil, '" +
                       server.url("/big") + "', true, false, 300, nil, 'big')\n" +
                       (withMD5 ? "request:addMD5Str('" + md5 + "')" : ""));
                framesUntil("done ~= nil");
            }));
        addedPeak = std::max(addedPeak, static_cast<double>(bench::peakResidentKilobytes() - before) / 1024);
        // The size is compared after the status has proved good, and one failed round keeps `good`
        // false for the rest.
        good = good && runLua("return done.dlstatus") == "0" &&
               std::filesystem::file_size(target) == static_cast<std::uintmax_t>(kDownloadSize);
        // The comparison is made without an MD5, since curl computes none here.
        if (haveCurl && !withMD5) {
            const std::string command =
                "curl -s -o '" + folder.path() + "curl.bin' '" + server.url("/big") + "'";
            theirs =
                std::min(theirs, bench::secondsOf([&] { good = good && std::system(command.c_str()) == 0; }));
        }
    }
    if (!good) {
        state.SkipWithError("a download failed");
    }
    eng::HttpClient::destroyInstance();
    state.counters["vsCurl"] = haveCurl && !withMD5 ? ours / theirs : 0;
    state.counters["addedPeakMiB"] = addedPeak;
    // Bytes over bytes per MiB over seconds: 256 MiB in 0.5 s gives 512.
    state.counters["MiBps"] = static_cast<double>(kDownloadSize) / static_cast<double>(kMiB) / ours;
}
BENCHMARK(SavedDownloadOf256MiB)
    ->ArgName("md5")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

// Goal: "longestFrameMs" under 50, the longest frame of the main loop while the worker unpacks a
// downloaded archive of 200 MiB.
void UnpackOf200MiBOnTheWorker(benchmark::State& state) {
    constexpr int kEntries = 20;
    support::TemporaryFolder folder;
    eng::FileUtils::getInstance()->setResUpdtDirectory(folder.path());
    std::filesystem::create_directories(folder.path() + "update");
    // One source of 10 MiB is added 20 times under the names part0.bin to part19.bin, which makes
    // the 200 MiB.
    const std::string source = folder.write("entry.bin", support::generatedBytes(0, 10 * kMiB));
    const std::string archive = folder.path() + "patch.zip";
    {
        // The archive is closed inside this block, because the server below reads it back whole.
        QZZip zip;
        zip.createZipFile2(archive);
        for (int index = 0; index < kEntries; ++index) {
            zip.addFileToZip(source, "part" + std::to_string(index) + ".bin");
        }
        zip.closeZipFile2();
    }
    support::HttpTestServer server;
    server.on("/patch.zip", support::serve({.text = support::readText(archive)}));
    double longest = 0;
    double unpacking = 0;
    bool good = true;
    for (auto _ : state) {
        runLua("done, reports = nil, 0\nlocal request = QZHttpClient:toGet(function(map) done = map end, "
               "nil, '" +
               server.url("/patch.zip") +
               "', true, false, 300)\nrequest:registUnzipScript(function() reports = reports + 1 end)");
        // The archive arrives, then the worker starts.
        framesUntil("true");
        while (!std::filesystem::exists(folder.path() + "update/patch.zip")) {
            frame();
        }
        const auto start = std::chrono::steady_clock::now();
        longest = std::max(longest, framesUntil("done ~= nil"));
        unpacking = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        // part19.bin was added last; its full size shows that the unpack got that far.
        good = good && runLua("return done.dlstatus") == "0" &&
               std::filesystem::file_size(folder.path() + "update/part19.bin") ==
                   static_cast<std::uintmax_t>(10 * kMiB);
    }
    if (!good) {
        state.SkipWithError("the unpack failed");
    }
    eng::HttpClient::destroyInstance();
    state.counters["longestFrameMs"] = longest * 1000;
    state.counters["seconds"] = unpacking;
}
BENCHMARK(UnpackOf200MiBOnTheWorker)->Unit(benchmark::kMillisecond)->Iterations(2);

} // namespace
