#include "app/digests/digests.h"
#include "bench/support/measure.h"
#include "engine/files/file_utils.h"
#include "resources/asset_manager.h"
#include "tests/support/temporary_folder.h"

#include <atomic>
#include <cstdlib>
#include <thread>

namespace {

std::atomic<long> filesHashed = 0;

std::string countingDigest(const std::string& path) {
    ++filesHashed;
    return QZFileMD5(path);
}

// Two manifests of `count` entries: every other one has the same MD5 in both, so init settles it, and the
// others are left to the workers. Entries of `withCopies` have a local copy of `copySize` bytes.
struct Update {
    Update(int count, bool sameInBoth, int withCopies = 0, std::size_t copySize = 0) {
        eng::FileUtils::getInstance()->setResUpdtDirectory(folder.path());
        std::string first = "[";
        std::string current = "[";
        for (int index = 0; index < count; ++index) {
            const std::string path = "Image/" + std::to_string(index) + ".png";
            const bool same = sameInBoth || index % 2 == 0;
            std::string md5 = std::string(32, 'a');
            if (index < withCopies) {
                md5 = QZFileMD5(
                    folder.write("update/" + path, std::string(copySize, static_cast<char>(index))));
            }
            const char* separator = index > 0 ? "," : "";
            first += separator + element(path, same ? md5 : std::string(32, 'f'), index);
            current += separator + element(path, md5, index);
        }
        firstManifest = folder.write("first.json", first + "]");
        currentManifest = folder.write("current.json", current + "]");
    }

    static std::string element(const std::string& path, const std::string& md5, int index) {
        return "[\"" + path + "\",\"" + md5 + "\",0," + std::to_string(index % 7) + ",1024," +
               std::to_string(index % 13) + "]";
    }

    // Loads, settles and compares, and asks what is left.
    void compare(int workers) const {
        AssetManager* assets = AssetManager::getInstance();
        assets->clearAll();
        if (!assets->loadFirst(firstManifest) || !assets->loadAll(currentManifest) || !assets->init()) {
            std::abort();
        }
        assets->startCompare(workers);
        benchmark::DoNotOptimize(assets->getLeftCount(0));
    }

    support::TemporaryFolder folder;
    std::string firstManifest;
    std::string currentManifest;
};

// Goal: "ratio" at most 15, the time of 50,000 entries over that of 5,000.
void AssetManagerScaling(benchmark::State& state) {
    const Update large(50000, false);
    const Update small(5000, false);
    bench::compare(
        state, [&] { large.compare(4); }, [&] { small.compare(4); });
    AssetManager::getInstance()->clearAll();
}
BENCHMARK(AssetManagerScaling)->Iterations(3)->Unit(benchmark::kMillisecond);

// Goal: "files_hashed" 0 for 10,000 entries that both manifests give the same MD5.
void AssetManagerEqualEntries(benchmark::State& state) {
    const Update update(10000, true);
    AssetManager::replaceLocalDigest(&countingDigest);
    filesHashed = 0;
    for (auto _ : state) {
        update.compare(4);
    }
    state.counters["files_hashed"] = static_cast<double>(filesHashed);
    AssetManager::replaceLocalDigest(nullptr);
    AssetManager::getInstance()->clearAll();
}
BENCHMARK(AssetManagerEqualEntries)->Iterations(3)->Unit(benchmark::kMillisecond);

// Goal: "ratio" at most 0.5, the time of four workers over that of one, hashing 64 local copies of 512 KiB.
void AssetManagerFourWorkers(benchmark::State& state) {
    const Update update(128, false, 128, 512 << 10);
    bench::compare(
        state, [&] { update.compare(4); }, [&] { update.compare(1); });
    state.counters["cores"] = std::thread::hardware_concurrency();
    AssetManager::getInstance()->clearAll();
}
BENCHMARK(AssetManagerFourWorkers)->Iterations(5)->Unit(benchmark::kMillisecond);

} // namespace
