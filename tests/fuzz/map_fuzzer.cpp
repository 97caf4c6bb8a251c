// Loads hostile map files: the bytes as one file through the registry's loader, and on a map that loads,
// a few searches between cells that the bytes pick. A file that does not load files nothing, and every
// path runs through walkable cells of the grid, one step at a time.

#include "engine/core/ref.h"
#include "engine/files/file_utils.h"
#include "framework/util/exception.h"
#include "pathfinding/map_a_star.h"
#include "require.h"
#include "resources/texture_manager.h"
#include "tests/support/temporary_folder.h"

#include <cstdlib>
#include <string>

namespace {

void search(AStar& finder, const unsigned char* data, std::size_t size) {
    const int columns = finder.getMapGrid()->getNumCols();
    const int rows = finder.getMapGrid()->getNumRows();
    for (std::size_t round = 0; round < 4; ++round) {
        const auto pick = [&](std::size_t index, int limit) {
            // Now and then a cell just outside the grid.
            return size == 0 ? 0 : static_cast<int>(data[(round * 4 + index) % size]) % (limit + 2) - 1;
        };
        const int sx = pick(0, columns);
        const int sy = pick(1, rows);
        const PathNodes path = finder.findPath(sx, sy, pick(2, columns), pick(3, rows), 0, false);
        int x = sx;
        int y = sy;
        for (const auto& step : path) {
            require(step->x >= 0 && step->x < columns && step->y >= 0 && step->y < rows,
                    "steps stay in the grid");
            require(std::abs(step->x - x) <= 1 && std::abs(step->y - y) <= 1, "a step goes to a neighbour");
            require(step->v == 1 || step->v > 3, "a step is walkable");
            require(finder.getPointType(step->x, step->y) == step->v, "a step carries its cell's value");
            x = step->x;
            y = step->y;
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size) {
    static const support::TemporaryFolder folder;
    static const bool ready = [] {
        eng::FileUtils::getInstance()->setPackagePath(folder.path());
        // Lives on: a missing map is reported through it.
        TextureManager::getInstance();
        return true;
    }();
    (void)ready;
    folder.write("fuzzed.map", std::string(reinterpret_cast<const char*>(data), size));
    eng::FileUtils::getInstance()->removeAllFullPathCache();

    const long live = eng::Ref::getLiveCount();
    {
        const auto registry = eng::makeRef<MapAStar>();
        bool loaded = true;
        try {
            registry->loadMapGrid("fuzzed.map");
        } catch (const cdf::CException&) {
            loaded = false;
        }
        const int mapId = size >= 4 ? static_cast<int>(data[0] | data[1] << 8 | data[2] << 16 |
                                                       static_cast<unsigned int>(data[3]) << 24)
                                    : 0;
        AStar* finder = registry->create(mapId);
        require(loaded == (finder != nullptr) || size == 0, "a file loads under its id, or files nothing");
        if (finder) {
            search(*finder, data, size);
        }
    }
    eng::drainAutoreleasePool();
    require(eng::Ref::getLiveCount() == live, "the registry leaves no object behind");
    return 0;
}
