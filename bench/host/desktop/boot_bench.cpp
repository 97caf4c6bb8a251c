// The time from starting the launcher to the end of the Main module, and of a restart in the process.
#include "tests/support/temporary_folder.h"

#include <benchmark/benchmark.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;

// Uses the wall clock, because the result is subtracted from times that another process notes; the
// script's millisecondNow() must count from the same epoch.
long long nowMilliseconds() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

// A game whose Main notes when it ended; the drive file restarts it once and writes both times.
struct Game {
    // The second run of Main sets mainEndedAt anew, so the first boot passes its two times on
    // through StoreManager. The times file then holds three numbers: the end of the first Main,
    // the moment of the purge, and the end of the second Main.
    Game() {
        fs::create_directories(root / "app");
        folder.write("data/update/LuaJITScript/Main.lua", "mainEndedAt = millisecondNow()\n");
        std::ofstream(root / "drive.lua")
            << "local store = StoreManager:getInstance()\n"
               "if drive.boots == 1 then\n"
               "    store:setStr('bench_main', tostring(mainEndedAt))\n"
               "    store:setStr('bench_purge', tostring(millisecondNow()))\n"
               "    Quazel:getInstance():purgeGame()\n"
               "    drive.frames(1)\n"
               "end\n"
            << "local file = io.open('" << (root / "times").string() << "', 'w')\n"
            << "file:write(store:getStr('bench_main', ''), ' ', store:getStr('bench_purge', ''), ' ', "
               "tostring(mainEndedAt))\nfile:close()\n";
    }

    support::TemporaryFolder folder;
    // Initialized from folder, so it must stay declared after it.
    const fs::path root = folder.path();
};

void BootAndRestart(benchmark::State& state) {
    // The launcher is expected beside the benchmark's own executable, whatever the working
    // directory is.
    const fs::path launcher = fs::canonical("/proc/self/exe").parent_path() / "quazel";
    Game game;
    double launchMs = 0;
    double restartMs = 0;
    for (auto _ : state) {
        // Each launch starts without the data/data folder of the one before.
        fs::remove_all(game.root / "data/data");
        const long long started = nowMilliseconds();
        const pid_t child = fork();
        if (child == 0) {
            std::freopen("/dev/null", "w", stderr);
            execl(launcher.c_str(), "quazel", "--headless", "--data", (game.root / "data").c_str(), "--drive",
                  (game.root / "drive.lua").c_str(), (game.root / "app").c_str(), nullptr);
            // Reached only if execl fails. _exit skips the exit handlers and stdio buffers copied
            // from the parent, and the status 127 makes the parent report the failure.
            _exit(127);
        }
        int status = 0;
        waitpid(child, &status, 0);
        long long mainEnded = 0, purged = 0, secondMainEnded = 0;
        std::ifstream(game.root / "times") >> mainEnded >> purged >> secondMainEnded;
        // The raw wait status is nonzero for an exit code other than 0 and for death by a signal.
        // If the times file cannot be opened, mainEnded keeps its 0.
        if (status != 0 || mainEnded == 0) {
            state.SkipWithError("the launcher failed");
            return;
        }
        launchMs += static_cast<double>(mainEnded - started);
        // With a purge at 1500 and the second Main ending at 1720, the restart took 220 ms.
        restartMs += static_cast<double>(secondMainEnded - purged);
    }
    // kAvgIterations divides the sum by the iterations: 1000 ms over 5 launches is reported as
    // 200.
    state.counters["launch_to_main_ms"] = benchmark::Counter(launchMs, benchmark::Counter::kAvgIterations);
    state.counters["restart_ms"] = benchmark::Counter(restartMs, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BootAndRestart)->Iterations(5)->Unit(benchmark::kMillisecond);

} // namespace
