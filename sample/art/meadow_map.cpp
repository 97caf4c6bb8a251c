#include "meadow_map.h"

namespace art {
namespace {

enum Cell : unsigned char { kWater = 0, kGrass = 1, kRock = 2, kTree = 3, kRoad = 4 };

} // namespace

Message::Public::SMapInfo meadowMap() {
    Message::Public::SMapInfo map;
    map.mapId = 1;
    map.width = kMeadowColumns;
    map.height = kMeadowRows;
    map.cells.assign(kMeadowColumns, std::vector<unsigned char>(kMeadowRows, kGrass));
    const auto set = [&](int x, int y, Cell cell) { map.cells[x][y] = cell; };
    // A river from top to bottom, two cells wide, with a bridge of road across it.
    for (int y = 0; y < kMeadowRows; ++y) {
        set(15, y, kWater);
        set(16, y, kWater);
    }
    // The road: along row 7 from the left edge to the right, over the bridge.
    for (int x = 0; x < kMeadowColumns; ++x) {
        set(x, 7, kRoad);
    }
    // A wall of rocks on the left with a gap, and a pond on the right.
    for (int y = 2; y < 13; ++y) {
        if (y != 7 && y != 11) {
            set(6, y, kRock);
        }
    }
    for (int x = 21; x < 25; ++x) {
        for (int y = 10; y < 13; ++y) {
            set(x, y, kWater);
        }
    }
    // A few trees.
    for (const auto& [x, y] : {std::pair{2, 3},
                               {3, 11},
                               {10, 2},
                               {11, 12},
                               {12, 4},
                               {19, 3},
                               {20, 13},
                               {26, 4},
                               {9, 9},
                               {24, 6}}) {
        set(x, y, kTree);
    }
    return map;
}

} // namespace art
