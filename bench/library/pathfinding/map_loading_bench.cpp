#include "bench/support/measure.h"
#include "engine/files/file_utils.h"
#include "pathfinding/map_a_star.h"
#include "pathfinding/records/map_file.h"
#include "tests/support/temporary_folder.h"

#include <malloc.h>

#include <algorithm>
#include <map>
#include <string>

namespace {

constexpr int kSides[] = {64, 256, 1024};
constexpr int kRounds = 3;
constexpr int kSwitches = 100;

// A square map of that side, with a wall in every eighth column, open at its top.
Message::Public::SMapInfo squareMap(int mapId, int side) {
    Message::Public::SMapInfo map;
    map.mapId = mapId;
    map.cells.assign(side, std::vector<unsigned char>(side, 1));
    for (int x = 4; x < side; x += 8) {
        std::fill(map.cells[x].begin(), map.cells[x].end() - 1, 0);
    }
    return map;
}

const support::TemporaryFolder& folder() {
    static const support::TemporaryFolder made;
    static const bool ready = [] {
        eng::FileUtils::getInstance()->setPackagePath(made.path());
        for (const int side : kSides) {
            made.write("map" + std::to_string(side) + ".map",
                       Message::Public::toMapFile(squareMap(side, side)));
        }
        return true;
    }();
    static_cast<void>(ready);
    return made;
}

// Each size loaded into a registry of its own, the best of three rounds. Goal: loading linear in cells,
// so "nsPerCell" about the same for every side ("nsPerCell1024" over "nsPerCell64" is "ratio"), and the
// bytes that a loaded map keeps per cell ("heapBytesPerCell", the nodes and the cells) beside the file's
// ("fileBytesPerCell", just above 1).
void LoadingIsLinearInCells(benchmark::State& state) {
    folder();
    std::map<int, double> nsPerCell;
    double heapBytesPerCell = 0;
    double fileBytesPerCell = 0;
    for (auto _ : state) {
        for (const int side : kSides) {
            const std::string name = "map" + std::to_string(side) + ".map";
            const double cells = static_cast<double>(side) * side;
            double best = 1e9;
            for (int round = 0; round < kRounds; ++round) {
                const auto registry = eng::makeRef<MapAStar>();
                const std::size_t heapBefore = mallinfo2().uordblks;
                best = std::min(best, bench::secondsOf([&] { registry->loadMapGrid(name); }));
                if (side == 1024) {
                    heapBytesPerCell = static_cast<double>(mallinfo2().uordblks - heapBefore) / cells;
                }
            }
            nsPerCell[side] = best * 1e9 / cells;
            if (side == 1024) {
                fileBytesPerCell =
                    static_cast<double>(Message::Public::toMapFile(squareMap(side, side)).size()) / cells;
            }
        }
    }
    for (const auto& [side, value] : nsPerCell) {
        state.counters["nsPerCell" + std::to_string(side)] = value;
    }
    state.counters["ratio"] = nsPerCell[1024] / nsPerCell[64];
    state.counters["heapBytesPerCell"] = heapBytesPerCell;
    state.counters["fileBytesPerCell"] = fileBytesPerCell;
}

BENCHMARK(LoadingIsLinearInCells)->Iterations(1)->Unit(benchmark::kMillisecond);

// A game that goes from map to map 100 times, loading the next and switching to it, which frees the
// last. Goal: as many live objects after the switches as after the first ("objectsAfter" =
// "objectsBefore"), and a path found on every map ("searched" = 100).
void MapSwitches(benchmark::State& state) {
    folder();
    const auto registry = eng::makeRef<MapAStar>();
    long objectsBefore = 0;
    long objectsAfter = 0;
    int searched = 0;
    for (auto _ : state) {
        registry->loadMapGrid("map64.map");
        registry->create(64)->findPath(0, 0, 63, 0, 0, false);
        objectsBefore = eng::Ref::getLiveCount();
        for (int round = 0; round < kSwitches; ++round) {
            const int side = round % 2 == 0 ? 256 : 64;
            registry->loadMapGrid("map" + std::to_string(side) + ".map");
            AStar* finder = registry->create(side);
            searched += finder && !finder->findPath(0, 0, side - 1, 0, 0, false).empty() ? 1 : 0;
        }
        registry->create(64);
        objectsAfter = eng::Ref::getLiveCount();
    }
    state.counters["objectsBefore"] = static_cast<double>(objectsBefore);
    state.counters["objectsAfter"] = static_cast<double>(objectsAfter);
    state.counters["searched"] = searched;
}

BENCHMARK(MapSwitches)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
