#pragma once

#include "pathfinding/a_star.h"

#include <string>
#include <vector>

namespace grids {

// A map drawn as rows, y from the top: '.' is 1, '#' 0, 'b' 2, 'c' 3, 'F' 255, a digit its value.
inline unsigned char cellOf(char drawn) {
    switch (drawn) {
    case '.':
        return 1;
    case '#':
        return 0;
    case 'b':
        return 2;
    case 'c':
        return 3;
    case 'F':
        return 255;
    default:
        return static_cast<unsigned char>(drawn - '0');
    }
}

// A grid with nodes, as the registry builds it.
inline eng::RefPtr<MapGrid> gridOf(const std::vector<std::string>& rows) {
    auto grid = eng::makeRef<MapGrid>();
    const int cols = rows.empty() ? 0 : static_cast<int>(rows[0].size());
    grid->MapGridInit(cols, static_cast<int>(rows.size()));
    for (int y = 0; y < static_cast<int>(rows.size()); ++y) {
        for (int x = 0; x < cols; ++x) {
            grid->getMapData()[x][y] = cellOf(rows[y][x]);
        }
    }
    grid->nodesInit();
    return grid;
}

// A path finder that owns the grid.
inline eng::RefPtr<AStar> finderOf(const eng::RefPtr<MapGrid>& grid) {
    auto finder = eng::makeRef<AStar>();
    grid->retain();
    finder->setMapGrid(grid.get());
    return finder;
}

inline eng::RefPtr<AStar> finderOf(const std::vector<std::string>& rows) {
    return finderOf(gridOf(rows));
}

// "x,y x,y ...".
inline std::string routeOf(const PathNodes& steps) {
    std::string route;
    for (const auto& step : steps) {
        route += (route.empty() ? "" : " ") + std::to_string(step->x) + ',' + std::to_string(step->y);
    }
    return route;
}

} // namespace grids
