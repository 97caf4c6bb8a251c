/*
 * Measures two things about packs: how the time to load script modules grows with their number,
 * and how much memory the extraction of one large zip entry takes. For the first, an app folder
 * with a boot pack, a main pack and ten patches is written once per size, then loaded again and
 * again through the shared Lua state. For the second, an archive is written piece by piece with
 * minizip and unpacked with QZZip. A wrong result aborts the run, so no figures come from a failed
 * load.
 */
#include "app/lua_script_manager.h"
#include "app/packs/qz_file.h"
#include "app/packs/qz_zip.h"
#include "bench/support/measure.h"
#include "engine/core/configuration.h"
#include "engine/files/file_utils.h"
#include "engine/script/lua_engine.h"
#include "tests/support/temporary_folder.h"

#include <lua.hpp>
#include <minizip/zip.h>

#include <filesystem>

namespace {

constexpr const char* kKey = "a benchmark key";
constexpr int kPatchCount = 10;

// Names run from "mod.<first>" to "mod.<first + count - 1>", and each module is a chunk that
// returns the given text.
Pack::PackList modules(int first, int count, const std::string& text) {
    Pack::PackList list;
    for (int index = first; index < first + count; ++index) {
        const std::string code = "return '" + text + "'";
        list.append({.name = "mod." + std::to_string(index), .data = {code.begin(), code.end()}});
    }
    return list;
}

// An app whose main pack holds `count` modules, and whose ten patches each replace a tenth of them.
struct App {
    explicit App(int moduleCount) : count(moduleCount) {
        const std::string scripts = folder.path() + "Script/";
        std::filesystem::create_directories(scripts);
        Pack::PackList boot;
        boot.append({.name = "Agent", .data = {}});
        QZFile::writePack(boot, scripts + "Script0", scripts + "zip", kKey);
        QZFile::writePack(modules(0, count, "main"), scripts + "Script", scripts + "zip", kKey);
        for (int patch = 1; patch <= kPatchCount; ++patch) {
            // With 10,000 modules the share is 1,000: patch 1 replaces mod.0 to mod.999 and patch
            // 10 mod.9000 to mod.9999. The count has to be a multiple of ten, or the division
            // would leave the last modules unpatched.
            const int share = count / kPatchCount;
            QZFile::writePack(modules((patch - 1) * share, share, "patch"),
                              scripts + "Script" + std::to_string(patch), scripts + "zip", kKey);
        }
    }

    // Reads the packs, applies the patches and requires every module.
    void load() const {
        // Set on every load, because the large and the small app take turns and each has its own
        // folder.
        eng::FileUtils::getInstance()->setPackagePath(folder.path());
        QZFile::getInstance()->unpackLuaFiles();
        lua_State* state = eng::LuaEngine::getInstance()->getMainState();
        // Each module is removed from package.loaded at once; otherwise the next load would get
        // the cached value from `require` and skip the work being measured.
        const std::string code =
            "for index = 0, " + std::to_string(count - 1) +
            " do local name = 'mod.' .. index assert(require(name)) package.loaded[name] = nil end";
        if (luaL_dostring(state, code.c_str()) != 0 || !QZFile::getInstance()->getLuaFiles().empty()) {
            std::abort();
        }
    }

    support::TemporaryFolder folder;
    int count;
};

// Goal: a ratio of at most 12 for ten times the modules.
void TenThousandModulesAgainstAThousand(benchmark::State& state) {
    eng::configuration::set("script_pack_key", kKey);
    QZLuaScriptManager::getInstance();
    const App large(10'000);
    const App small(1'000);
    bench::compare(
        state, [&] { large.load(); }, [&] { small.load(); });
}
BENCHMARK(TenThousandModulesAgainstAThousand)->Unit(benchmark::kMillisecond)->Iterations(3);

// Goal: the peak memory grows by a small part of the entry, whose 200 MB are never held at once.
void ExtractingA200MegabyteEntry(benchmark::State& state) {
    const support::TemporaryFolder folder;
    const std::string archive = folder.path() + "large.zip";
    constexpr long kMegabyte = 1 << 20;
    constexpr int kMegabytes = 200;
    {
        const zipFile writer = zipOpen(archive.c_str(), APPEND_STATUS_CREATE);
        const zip_fileinfo info{};
        zipOpenNewFileInZip(writer, "large", &info, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED,
                            Z_BEST_SPEED);
        std::string piece(kMegabyte, '\0');
        for (int megabyte = 0; megabyte < kMegabytes; ++megabyte) {
            // Marks one more byte per piece, so no two pieces are equal. The index stays below
            // 200, well inside the buffer.
            piece[megabyte] = static_cast<char>(megabyte);
            zipWriteInFileInZip(writer, piece.data(), piece.size());
        }
        zipCloseFileInZip(writer);
        zipClose(writer, nullptr);
    }
    const std::string target = folder.path() + "out/";
    std::filesystem::create_directories(target);
    long growth = 0;
    for ([[maybe_unused]] const auto iteration : state) {
        // After the reset the peak equals the current size, so the growth leaves out what writing
        // the archive took.
        bench::resetPeakResident();
        const long before = bench::peakResidentKilobytes();
        QZZip zip;
        std::string errorText;
        if (!zip.unZipOpenFile(archive) || !zip.unZipFileTo(target, true, errorText) ||
            std::filesystem::file_size(target + "large") != kMegabytes * kMegabyte) {
            std::abort();
        }
        growth = std::max(growth, bench::peakResidentKilobytes() - before);
    }
    constexpr double kEntryKilobytes = kMegabytes * 1024.0;
    state.counters["entry_kB"] = kEntryKilobytes;
    state.counters["peak_growth_kB"] = static_cast<double>(growth);
}
BENCHMARK(ExtractingA200MegabyteEntry)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
