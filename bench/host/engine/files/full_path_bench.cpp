/*
 * Counts how often a file look-up reaches the file system, by putting a counting probe in place of
 * the engine's own. The first look-up is counted apart from the repeated ones, which are expected
 * to be answered without a query.
 */
#include "bench/support/measure.h"
#include "engine/files/file_utils.h"
#include "tests/support/temporary_folder.h"

#include <atomic>

namespace {

std::atomic<long> queries = 0;

bool countingProbe(const std::string& path) {
    ++queries;

    return eng::probeFileSystem(path);
}

// Goal: "queries" 0, the file-system queries of each repeated look-up. The first look-up of the file, which
// lies behind two search paths, makes three.
void RepeatedFullPathLookUp(benchmark::State& state) {
    const support::TemporaryFolder folder;
    eng::FileUtils* files = eng::FileUtils::getInstance();
    files->reset();
    files->setPackagePath(folder.path() + "package");
    files->setResUpdtDirectory(folder.path());
    files->addSearchPath(folder.path() + "extra");
    folder.write("package/Image/ui.png");
    const eng::PathProbe previous = eng::replacePathProbe(&countingProbe);
    const bool found = !files->fullPathForFilename("Image/ui.png").empty();
    // Reading and zeroing in one step leaves only the repeated look-ups in the count.
    const long first = queries.exchange(0);
    if (!found) {
        // The probe is replaced for the whole engine, so both ways out of the benchmark put the
        // previous one back.
        eng::replacePathProbe(previous);
        return state.SkipWithError("the file is not found");
    }
    long lookUps = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(files->fullPathForFilename("Image/ui.png"));
        ++lookUps;
    }
    eng::replacePathProbe(previous);
    state.counters["first"] = static_cast<double>(first);
    // An average: a single query in 1000 look-ups would show as 0.001.
    state.counters["queries"] = static_cast<double>(queries) / static_cast<double>(lookUps);
}
BENCHMARK(RepeatedFullPathLookUp);

} // namespace
