#pragma once

#include "engine/core/ref.h"
#include "pathfinding/a_star.h"

#include <map>
#include <string>

// The path finders of the loaded maps, one per map id, and the map that the game is on. The file format
// is in docs/map-files.md. Main thread.
//
// A path finder that a script holds lives only while the registry holds it: once freed, its script
// object is a dead one, and calls on it raise; a script that retained it keeps a finder with no grid.
class MapAStar : public eng::Ref {
public:
    // The largest count of columns, and of rows, that a grid's coordinates can reach.
    static constexpr int kLargestSide = 32767;

    // Made on first use, and kept for the life of the process, restarts included.
    static MapAStar* getInstance();
    // No effect: the maps outlive the game's restart, which calls it.
    static void destroyInstance() {}

    MapAStar() = default;
    // Disposes and releases every path finder, in ascending map id order.
    ~MapAStar() override;

    // The path finder of the map, which becomes the current one; null for a map that is not loaded, and
    // the current map then stays. Leaving a map frees its path finder, even when the new one is not
    // loaded, so a map left must be loaded again before it serves again. The registry keeps its
    // reference.
    AStar* create(int mapId);
    // Always null.
    MapGrid* getMapGrid(int /*mapId*/) { return nullptr; }

    // Loads one map file through the file utilities' search paths and files its path finder under the
    // map's id, in place of the one filed there before. A file that is missing or empty becomes a
    // download request through the texture manager, and nothing else happens. A file that ends early, or
    // whose counts its bytes cannot hold, throws the stream's short-read exception; one with no column,
    // with a column shorter than the first, or with more than kLargestSide columns or rows, throws a
    // CException. After a throw nothing is filed, and a map filed under that id stays.
    void loadMapGrid(std::string path);
    // As loadMapGrid(), without announcing the burst of allocations to the framework's allocator.
    void loadMapGrid2(const std::string& path);

    int getCurrentMapId() const { return _currentMapId; }
    // Whether a path finder is filed under the id.
    bool isLoaded(int mapId) const { return _finders.contains(mapId); }

private:
    // Each holds the registry's one reference.
    std::map<int, eng::RefPtr<AStar>> _finders;
    int _currentMapId = 0;
};
