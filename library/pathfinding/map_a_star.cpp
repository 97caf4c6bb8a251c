/*
 * Keeps a registry of path finders by map id and fills it from map files. A load reads the file,
 * checks the shape of its cells, builds a grid and a finder from them, and files the finder under
 * the id stored in the map. create() then picks the current finder and frees the one left behind.
 * Finders are disposed explicitly when they leave the registry, since others may still hold
 * references to them.
 */
#include "pathfinding/map_a_star.h"

#include "engine/files/file_utils.h"
#include "framework/serialize/serialize_stream.h"
#include "framework/util/allocator.h"
#include "pathfinding/records/public.h"
#include "resources/texture_manager.h"

#include <climits>
#include <cstring>
#include <new>

namespace {

// Tells the framework's allocator that a burst of short-lived allocations begins, or has ended.
constexpr int kBurstOption = 99;

// Switches the burst on for its life, so that a load that throws still switches it off.
class AllocationBurst {
public:
    AllocationBurst() { cdf::CAllocator::instance()->mallopt(kBurstOption, 1); }
    ~AllocationBurst() { cdf::CAllocator::instance()->mallopt(kBurstOption, 0); }
    AllocationBurst(const AllocationBurst&) = delete;
    AllocationBurst& operator=(const AllocationBurst&) = delete;
};

[[noreturn]] void refuse(const std::string& path, const char* reason) {
    throw cdf::CSerializeException(("MapAStar::loadMapGrid2 " + path + ": " + reason).c_str());
}

// The grid takes its row count from the first column and that many cells from every column, and its
// nodes keep coordinates in 16 bits.
void checkShape(const Message::Public::SMapInfo& map, const std::string& path) {
    if (map.cells.empty()) {
        refuse(path, "no column");
    }
    if (map.cells.size() > MapAStar::kLargestSide) {
        refuse(path, "more than 32767 columns");
    }
    const std::size_t rows = map.cells.front().size();
    if (rows > MapAStar::kLargestSide) {
        refuse(path, "more than 32767 rows");
    }
    for (const auto& column : map.cells) {
        // finderOf() copies as many bytes from each column as the first one has, so a shorter
        // column would be read past its end. The surplus of a longer column is ignored.
        if (column.size() < rows) {
            refuse(path, "a column shorter than the first");
        }
    }
}

eng::RefPtr<AStar> finderOf(Message::Public::SMapInfo& map) {
    // The sizes come from the cells themselves and replace those read from the file.
    map.width = static_cast<int>(map.cells.size());
    map.height = static_cast<int>(map.cells.front().size());
    const auto grid = eng::makeRef<MapGrid>();
    grid->MapGridInit(map.width, map.height);
    if (map.height > 0) {
        unsigned char** cells = grid->getMapData();
        for (int x = 0; x < map.width; ++x) {
            std::memcpy(cells[x], map.cells[x].data(), static_cast<std::size_t>(map.height));
        }
    }
    // Must follow the copy, as each node takes its type from its cell.
    grid->nodesInit();
    const auto finder = eng::makeRef<AStar>();
    // setMapGrid() takes over a reference, and the local pointer releases its own on return; this
    // one is for the finder.
    grid->retain();
    finder->setMapGrid(grid.get());
    return finder;
}

} // namespace

MapAStar* MapAStar::getInstance() {
    static MapAStar* const instance = new (std::nothrow) MapAStar;
    return instance;
}

MapAStar::~MapAStar() {
    while (!_finders.empty()) {
        const auto first = _finders.extract(_finders.begin());
        first.mapped()->dispose();
    }
}

AStar* MapAStar::create(int mapId) {
    // Asking for the current map again frees nothing. With map 3 current, create(7) frees 3 even
    // if 7 is not loaded; the call then returns null and the id stays 3.
    if (mapId != _currentMapId) {
        if (const auto left = _finders.extract(_currentMapId)) {
            left.mapped()->dispose();
        }
    }
    const auto found = _finders.find(mapId);
    if (found == _finders.end()) {
        return nullptr;
    }
    _currentMapId = mapId;
    return found->second.get();
}

void MapAStar::loadMapGrid(std::string path) {
    const AllocationBurst burst;
    loadMapGrid2(path);
}

void MapAStar::loadMapGrid2(const std::string& path) {
    const eng::FileUtils& files = *eng::FileUtils::getInstance();
    const std::string fullPath = files.fullPathForFilename(path);
    std::optional<std::string> data = fullPath.empty() ? std::nullopt : files.getFileData(fullPath);
    if (!data || data->empty()) {
        TextureManager::getInstance()->toDownloadRes((fullPath.empty() ? path : fullPath).c_str());
        return;
    }
    // The stream takes its length as an int.
    if (data->size() > INT_MAX) {
        refuse(path, "too large");
    }
    Message::Public::SMapInfo map;
    {
        cdf::CSerializeStream in;
        in.append(data->data(), static_cast<int>(data->size()));
        data.reset();
        map.__read(in);
    }
    checkShape(map, path);
    // Built completely before the registry is touched, so a throw up to here leaves the finder
    // filed earlier in place.
    eng::RefPtr<AStar> finder = finderOf(map);
    eng::RefPtr<AStar>& filed = _finders[map.mapId];
    // The lookup above adds an empty entry for a new id, so there may be nothing to dispose.
    if (filed) {
        filed->dispose();
    }
    filed = std::move(finder);
}
