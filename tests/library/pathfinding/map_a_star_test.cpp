/*
 * Tests the registry that loads map files, files a path finder under each map's id and hands it
 * out when a map is entered. The fixture writes files into a temporary package folder and loads
 * them by name, while the id comes from the file's content. Asking for another map frees the one
 * left, so many checks hold an extra reference to a finder to see that it was disposed. The last
 * tests go through the Lua bindings, where stale objects must raise errors.
 */
#include "pathfinding/map_a_star.h"

#include "engine/files/file_utils.h"
#include "framework/util/allocator.h"
#include "pathfinding/records/map_file.h"
#include "resources/texture_manager.h"
#include "tests/support/failure.h"
#include "tests/support/lua_run.h"
#include "tests/support/temporary_folder.h"

#include <gmock/gmock.h>

namespace {

using Message::Public::SeqSeqByte;
using Message::Public::SMapInfo;
using support::failureOf;
using support::runLua;
using testing::HasSubstr;

// The header's width and height are 10 whatever the cells are, so a test can tell which of the two
// the registry goes by.
SMapInfo mapOf(int mapId, SeqSeqByte cells) {
    SMapInfo map;
    map.mapId = mapId;
    map.width = 10;
    map.height = 10;
    map.cells = std::move(cells);
    return map;
}

// An open field of that many columns and rows.
SeqSeqByte field(int columns, int rows, unsigned char value = 1) {
    // The outer list holds columns, so a cell is reached as cells[x][y].
    return SeqSeqByte(columns, std::vector<unsigned char>(rows, value));
}

// Members are destroyed in reverse order, so the registry goes before the folder that its files
// came from.
struct MapRegistry : testing::Test {
    MapRegistry() {
        eng::FileUtils::getInstance()->reset();
        eng::FileUtils::getInstance()->setPackagePath(folder.path());
    }
    // The texture manager and the file utilities are shared by the whole process. Resetting them
    // keeps handlers, remembered downloads and the package path from reaching the next test.
    ~MapRegistry() override {
        TextureManager::destroyInstance();
        TextureManager::clearDownloadCache();
        eng::FileUtils::getInstance()->reset();
    }

    std::string write(const std::string& name, const SMapInfo& map) const {
        return folder.write(name, Message::Public::toMapFile(map));
    }
    void load(const std::string& name, const SMapInfo& map) {
        write(name, map);
        registry->loadMapGrid(name);
    }

    support::TemporaryFolder folder;
    eng::RefPtr<MapAStar> registry = eng::makeRef<MapAStar>();
};

// Asking again for the current map returns the same finder. Column 3 is inside the header's width
// of 10 but outside the three real columns, so its type is 0.
TEST_F(MapRegistry, AGridTakesItsSizeFromTheCellsAndServesSearches) {
    SeqSeqByte cells = field(3, 4);
    cells[1][1] = 0;
    cells[2][3] = 255;
    load("Map/7.map", mapOf(7, cells));
    AStar* finder = registry->create(7);
    ASSERT_NE(finder, nullptr);
    EXPECT_EQ(registry->create(7), finder);
    EXPECT_EQ(finder->getMapGrid()->getNumCols(), 3) << "the header said 10";
    EXPECT_EQ(finder->getMapGrid()->getNumRows(), 4);
    EXPECT_EQ(finder->getPointType(2, 3), 255);
    EXPECT_EQ(finder->getPointType(1, 1), 0);
    EXPECT_EQ(finder->getPointType(3, 0), 0);
    const PathNodes path = finder->findPath(0, 0, 2, 3, 0, false);
    ASSERT_FALSE(path.empty());
    EXPECT_EQ(path.back()->x, 2);
    EXPECT_EQ(path.back()->v, 255);

    // Longer columns are cut to the first one's length; an empty first column leaves no rows.
    cells = {{}, {1, 1}};
    load("Map/3.map", mapOf(3, cells));
    AStar* empty = registry->create(3);
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->getMapGrid()->getNumRows(), 0);
    EXPECT_TRUE(empty->findPath(0, 0, 1, 0, 0, false).empty());
}

// create() frees the map being left before it looks for the new one. The held reference keeps
// finder 7 alive so that its state after disposal can be seen.
TEST_F(MapRegistry, LeavingAMapFreesItsFinder) {
    load("a.map", mapOf(0, field(2, 2)));
    load("b.map", mapOf(7, field(2, 2)));
    load("c.map", mapOf(8, field(2, 2)));
    const eng::RefPtr<AStar> held(registry->create(7));
    EXPECT_FALSE(registry->isLoaded(0)) << "the first switch leaves map 0";
    EXPECT_NE(registry->create(8), nullptr);
    EXPECT_EQ(registry->create(7), nullptr);
    EXPECT_EQ(held->getMapGrid(), nullptr) << "disposed";
    EXPECT_TRUE(held->findPath(0, 0, 1, 1, 0, false).empty());

    EXPECT_EQ(registry->create(9), nullptr);
    EXPECT_FALSE(registry->isLoaded(8)) << "freed even for a map that is not loaded";
    // A create() that finds no map leaves the current id as it was, although the grid of map 8 is
    // already gone.
    EXPECT_EQ(registry->getCurrentMapId(), 8);
    EXPECT_EQ(registry->getMapGrid(8), nullptr);
}

// The id in the file decides where a finder is filed. The replaced finder is disposed even while
// it is the current one, and the extra reference only keeps the object itself alive.
TEST_F(MapRegistry, ALoadReplacesTheFinderFiledUnderItsId) {
    load("Map/5.map", mapOf(5, field(2, 2)));
    const eng::RefPtr<AStar> first(registry->create(5));
    load("Map/5.map", mapOf(5, field(6, 1)));
    AStar* second = registry->create(5);
    EXPECT_NE(second, first.get());
    EXPECT_EQ(second->getMapGrid()->getNumCols(), 6);
    EXPECT_EQ(first->getMapGrid(), nullptr);
}

// A load must read and check the whole file before it touches the registry. The unchanged live
// count after each failure shows that no half-built grid is left behind.
TEST_F(MapRegistry, ABadFileRegistersNothingAndLeavesTheMapFiledBefore) {
    load("Map/4.map", mapOf(4, field(2, 2)));
    AStar* kept = registry->create(4);
    const long liveBefore = eng::Ref::getLiveCount();

    // Has three rows while the map filed before has two, so the row count below would reveal a
    // replacement. The cases cut at 32 bytes keep the header and put another column count after
    // it.
    const std::string whole = Message::Public::toMapFile(mapOf(4, field(2, 3)));
    SeqSeqByte shorter = field(3, 3);
    shorter[2].pop_back();
    struct Case {
        const char* name;
        std::string data;
        const char* failure;
    };
    const Case cases[] = {
        {"cut in the header", whole.substr(0, 20), "10008 CSerializeStream::checkReadLength"},
        {"cut in a column", whole.substr(0, whole.size() - 1), "10008 CSerializeStream::checkReadLength"},
        {"more columns than bytes", whole.substr(0, 32) + "\xFF\xFF\xFF\xFF\x7F",
         "10008 CSerializeStream::checkReadLength"},
        {"no column", whole.substr(0, 32) + '\0', "no column"},
        {"a short column", Message::Public::toMapFile(mapOf(4, shorter)), "a column shorter than the first"},
        {"32768 columns", Message::Public::toMapFile(mapOf(4, field(32768, 1))), "more than 32767 columns"},
        {"32768 rows", Message::Public::toMapFile(mapOf(4, field(1, 32768))), "more than 32767 rows"},
    };
    for (const Case& bad : cases) {
        folder.write("Map/bad.map", bad.data);
        EXPECT_THAT(failureOf([&] { registry->loadMapGrid("Map/bad.map"); }), HasSubstr(bad.failure))
            << bad.name;
        EXPECT_EQ(registry->create(4), kept) << bad.name;
        EXPECT_EQ(kept->getMapGrid()->getNumRows(), 2) << bad.name;
        EXPECT_EQ(eng::Ref::getLiveCount(), liveBefore) << bad.name;
    }
    // The largest sides are taken.
    load("Map/wide.map", mapOf(6, field(32767, 1)));
    EXPECT_TRUE(registry->isLoaded(6));
}

// The second load of the missing file asks for nothing more. A missing file is reported by the
// name given, an empty one by its full path, and neither registers a map.
TEST_F(MapRegistry, AMissingOrEmptyFileIsAskedForOnce) {
    runLua("seen = {} TextureManager:getInstance():registerDownloadResHandler("
           "function(t) seen[#seen + 1] = t.fileName end)");
    registry->loadMapGrid("Map/none.map");
    registry->loadMapGrid("Map/none.map");
    folder.write("Map/empty.map");
    registry->loadMapGrid("Map/empty.map");
    EXPECT_EQ(runLua("return table.concat(seen, '|')"), "Map/none.map|" + folder.path() + "Map/empty.map");
    EXPECT_EQ(registry->create(0), nullptr);
}

// Records the option that a load sets.
class RecordingAllocator : public cdf::CAllocator {
public:
    void mallopt(int option, int value) override { calls.push_back({option, value}); }
    std::vector<std::pair<int, int>> calls;
};

// The option is set to 1 before a load and back to 0 after it. The failing load must set it back
// too, or the setting would stay on for later allocations.
TEST_F(MapRegistry, ALoadIsABurstOfAllocationsAlsoWhenItFails) {
    auto* recording = new RecordingAllocator;
    cdf::CAllocator::instance(recording);
    load("Map/1.map", mapOf(1, field(1, 1)));
    folder.write("Map/bad.map", "cut");
    EXPECT_NE(failureOf([&] { registry->loadMapGrid("Map/bad.map"); }), "none");
    // Adds no entry to the record, so the four expected calls belong to the two loads above.
    registry->loadMapGrid2("Map/1.map");
    // Copied before another allocator is installed, so that the check does not depend on the
    // recording one still existing.
    const auto calls = recording->calls;
    cdf::CAllocator::instance(new cdf::CAllocator);
    EXPECT_EQ(calls, (std::vector<std::pair<int, int>>{{99, 1}, {99, 0}, {99, 1}, {99, 0}}));
}

// The second load of id 1 replaces its finder, so the new one is fetched again. The extra
// reference lets it be examined after the registry is gone.
TEST_F(MapRegistry, DestructionDisposesEveryFinder) {
    load("a.map", mapOf(1, field(2, 2)));
    load("b.map", mapOf(2, field(2, 2)));
    const eng::RefPtr<AStar> first(registry->create(1));
    load("a.map", mapOf(1, field(2, 2)));
    const eng::RefPtr<AStar> again(registry->create(1));
    registry = nullptr;
    EXPECT_EQ(again->getMapGrid(), nullptr);
}

// Uses the registry shared by the process, unlike the tests above, which have one of their own. A
// script that calls destroyInstance still gets the same registry afterwards.
TEST_F(MapRegistry, ScriptsReachTheOneRegistryAndItsMaps) {
    write("Map/21.map", mapOf(21, field(3, 3)));
    write("Map/bad.map", mapOf(22, {}));
    EXPECT_EQ(runLua("local r = MapAStar:getInstance() MapAStar:destroyInstance() "
                     "return r == MapAStar:getInstance() and r ~= MapAStar:new() and MapAStar:new(1) == nil"),
              "true");
    EXPECT_EQ(runLua("local r = MapAStar:getInstance() r:loadMapGrid('Map/21.map') "
                     "return r:create(21) ~= nil and r:create(21) == r:create(21)"),
              "true");
    EXPECT_THAT(runLua("MapAStar:getInstance():loadMapGrid('Map/bad.map')"),
                HasSubstr("no column (code 10008)"));
    // Here self is the class table and not a registry, which the binding refuses.
    EXPECT_THAT(runLua("MapAStar:create(21)"), HasSubstr("error in function 'lua_quazel_MapAStar_create'"));
    EXPECT_TRUE(MapAStar::getInstance()->isLoaded(21));
    EXPECT_FALSE(MapAStar::getInstance()->isLoaded(22));
    EXPECT_EQ(runLua("return MapAStar:new():create(21) == nil"), "true") << "a registry of its own is empty";
    // Asking for a map that is not loaded also frees map 21, so the shared registry does not keep
    // it after the test.
    EXPECT_EQ(runLua("return MapAStar:getInstance():create(99) == nil"), "true");
    EXPECT_FALSE(MapAStar::getInstance()->isLoaded(21));
}

// The script object of a freed finder is dead; a finder that a script retained has no grid left.
TEST_F(MapRegistry, AFinderThatTheRegistryFreedIsNeverUsed) {
    write("Map/31.map", mapOf(31, field(3, 3)));
    write("Map/32.map", mapOf(32, field(3, 3)));
    // The finder of map 31 is not retained by the script, so leaving that map destroys it together
    // with its steps.
    runLua("r = MapAStar:new() r:loadMapGrid('Map/31.map') r:loadMapGrid('Map/32.map') "
           "freed = r:create(31) steps = freed:findPath(0, 0, 2, 2, 0, false)");
    EXPECT_EQ(runLua("return #steps .. steps[2].x"), "22");
    // Going to 32 frees the finder of 31. Going to 33 disposes the finder of 32, which survives as
    // an object because the script retained it.
    runLua("kept = r:create(32) kept:retain() r:create(33)");
    EXPECT_THAT(runLua("return freed:findPath(0, 0, 2, 2, 0, false)"), HasSubstr("invalid 'cobj'"));
    EXPECT_THAT(runLua("return steps[1].x"), HasSubstr("invalid 'self' in accessing variable 'x'"));
    EXPECT_EQ(runLua("return tostring(#kept:findPath(0, 0, 2, 2, 0, false)) .. kept:getPointType(0, 0) .. "
                     "tostring(kept:IsCanfindPath())"),
              "00false");
    // The release pays back the script's retain and must come before the global is cleared, as the
    // finder could not be reached afterwards.
    runLua("kept:release() kept = nil freed = nil steps = nil r = nil");
}

} // namespace
