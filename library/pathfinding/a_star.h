#pragma once

#include "engine/core/ref.h"
#include "pathfinding/binary_heap.h"
#include "pathfinding/map_grid.h"
#include "pathfinding/path_node.h"

#include <vector>

using PathNodes = std::vector<eng::RefPtr<PathNode>>;

// The path finder of one map: A* over eight neighbours with an octile estimate and a penalty of 5 for
// each change of direction. Main thread.
class AStar : public eng::Ref {
public:
    static constexpr float kTurnCost = 5;

    AStar() = default;
    ~AStar() override;

    // Takes over the caller's reference.
    void setMapGrid(MapGrid* grid);
    MapGrid* getMapGrid() const { return _grid.get(); }
    // An empty grid when there is none.
    void setMapData();

    // The steps from the cell after the start to the end, or none. A blocked end moves toward the start.
    // The last two arguments have no effect.
    PathNodes findPath(int sx, int sy, int ex, int ey, int, bool);
    // Searches between the grid's start and end; on success the path is in getPath().
    bool IsCanfindPath();
    bool search();
    void buildPath();
    void freePath();
    const PathNodes& getPath() const { return _path; }

    // 0 outside the grid or without one.
    int getPointType(int x, int y) const;
    bool checkPoint(int sx, int sy, int ex, int ey) const;
    // 5 when the step from current to next turns, else 0.
    float getCornerCost(const AStarNode* next, const AStarNode* current) const;
    float diagonal(const AStarNode* node) const;
    int manhattan(const AStarNode* node) const;
    int manhattan2(const AStarNode* node) const;
    int euclidian(const AStarNode* node) const;
    static bool compare_fun(const AStarNode* a, const AStarNode* b) { return BinaryHeap::compare_fun(a, b); }

    // Frees the grid, the heap and the path.
    void dispose();

private:
    eng::RefPtr<BinaryHeap> _heap;
    eng::RefPtr<MapGrid> _grid;
    AStarNode* _startNode = nullptr;
    AStarNode* _endNode = nullptr;
    PathNodes _path;
    float _straightCost = 1;
    float _diagonalCost = 1.4142135F;
    int _generation = 1;
};
