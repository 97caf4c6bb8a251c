/*
 * Finds a route between two cells of a grid with an A* search. findPath() checks the cells, slides
 * a blocked end toward the start and files both in the grid. IsCanfindPath() then resets the heap
 * and the start, search() expands nodes, and buildPath() follows the parent pointers back from the
 * end. The nodes belong to the grid and keep their values between searches, so a generation number
 * tells fresh values from old ones. A grid whose nodes have been made must be set first, or no
 * path is found.
 */
#include "pathfinding/a_star.h"

#include <algorithm>
#include <cstdlib>

namespace {

int signOf(int value) {
    return (value > 0) - (value < 0);
}

// The octile distance between cells dx columns and dy rows apart.
inline float octile(int dx, int dy, float diagonalCost, float straightCost) {
    // The shorter side is walked diagonally and the rest straight: dx 5 and dy 3 give 3 diagonal
    // and 5 + 3 - 6 = 2 straight steps, about 6.24 at the default costs.
    const int diagonalSteps = std::min(dx, dy);
    return diagonalCost * static_cast<float>(diagonalSteps) +
           straightCost * static_cast<float>(dx + dy - 2 * diagonalSteps);
}

} // namespace

AStar::~AStar() {
    dispose();
}

void AStar::setMapGrid(MapGrid* grid) {
    _grid = eng::RefPtr<MapGrid>::adopt(grid);
}

void AStar::setMapData() {
    if (!_grid) {
        _grid = eng::makeRef<MapGrid>();
    }
}

PathNodes AStar::findPath(int sx, int sy, int ex, int ey, int /*unused*/, bool /*unused*/) {
    if (!_grid) {
        return {};
    }
    // Every early exit leaves no start and no end, so that IsCanfindPath() does not repeat an old search.
    if (!checkPoint(sx, sy, ex, ey)) {
        _grid->clearStartAndEnd();
        return {};
    }
    const AStarNode* end = _grid->getAStarNode(ex, ey);
    // The cell is inside the grid here, so null means that the grid's nodes have not been made
    // yet.
    if (!end) {
        _grid->clearStartAndEnd();
        return {};
    }
    // Each pass moves one cell toward the start on both axes, so the end stays inside the grid.
    // With the start at (2,2), a blocked end at (5,3) tries (4,2), then (3,2), and gives up on
    // reaching (2,2).
    while (!end->getWalkable()) {
        ex += signOf(sx - ex);
        ey += signOf(sy - ey);
        if (ex == sx && ey == sy) {
            _grid->clearStartAndEnd();
            return {};
        }
        end = _grid->getAStarNode(ex, ey);
    }
    _grid->setStartNode(sx, sy);
    _grid->setEndNode(ex, ey);
    // A failed search leaves the path of the last successful one in _path, so the empty result is
    // returned apart from it.
    if (!IsCanfindPath()) {
        return {};
    }
    return _path;
}

bool AStar::IsCanfindPath() {
    if (!_grid || !_grid->getStartNode() || !_grid->getEndNode()) {
        return false;
    }
    // A new number makes the values of every earlier search stale at once, without a pass over the
    // grid. Nodes are made with 1, and the first search uses 2.
    ++_generation;
    _startNode = _grid->getStartNode();
    _endNode = _grid->getEndNode();
    if (_heap) {
        _heap->dispose();
    } else {
        _heap = eng::makeRef<BinaryHeap>();
    }
    // Values of an earlier search would give the start a parent, and its first steps a turn.
    _startNode->g = 0;
    // With f at 0 the start is never given a parent during the search either, as no estimate falls
    // below 0.
    _startNode->f = 0;
    _startNode->parent = nullptr;
    return search();
}

bool AStar::search() {
    if (!_grid || !_heap || !_startNode || !_endNode) {
        return false;
    }
    MapGrid& grid = *_grid;
    BinaryHeap& heap = *_heap;
    const int generation = _generation;
    const int stepLimit = grid.getStepLimit();
    const int endX = _endNode->x;
    const int endY = _endNode->y;
    const float diagonalCost = _diagonalCost;
    const float straightCost = _straightCost;
    AStarNode* current = _startNode;
    // Marks the start as reached, so that a neighbour does not insert it into the heap.
    current->generation = generation;
    int steps = 0;
    for (;;) {
        if (current->x == endX && current->y == endY) {
            _endNode = current;
            buildPath();
            return true;
        }
        // A node enters the heap at most once per search, so the grid's limit of columns times
        // rows, 80 for 10 by 8, leaves room to expand every cell.
        if (++steps > stepLimit) {
            return false;
        }
        if (!grid.HasCreatedAStarLink(current)) {
            // Links are made when the node is first expanded. Type 0 allows a diagonal only when
            // both cells beside it are walkable.
            grid.initAStarLink(current, 0);
        }
        // A node has no link to itself, so its own values stay as they are while its links are relaxed.
        const int x = current->x;
        const int y = current->y;
        const float currentG = current->g;
        const AStarNode* parent = current->parent;
        const int fromX = parent ? parent->x - x : 0;
        const int fromY = parent ? parent->y - y : 0;
        for (const Link* link : current->links) {
            AStarNode* next = link->node;
            // Compares the step into the current node with the step out of it. Coming from (1,1)
            // to (2,1), going on to (3,1) keeps the offset (-1,0), while (3,2) gives (-1,-1) and
            // costs 5 more.
            const bool turns = parent && (fromX != x - next->x || fromY != y - next->y);
            const float g = (currentG + link->cost) + (turns ? kTurnCost : 0.0F);
            const float h =
                octile(std::abs(next->x - endX), std::abs(next->y - endY), diagonalCost, straightCost);
            const float f = g + h;
            // First reached in this search: whatever the node holds is from an earlier one, so it
            // is overwritten without a comparison.
            if (next->generation != generation) {
                next->parent = current;
                next->generation = generation;
                next->f = f;
                next->g = g;
                next->h = h;
                heap.insert(next);
            } else if (f < next->f) {
                next->parent = current;
                next->f = f;
                next->g = g;
                next->h = h;
            }
        }
        // An empty heap means that every cell reachable from the start has been expanded.
        current = heap.getTop();
        if (!current) {
            return false;
        }
        // The heap's reference goes; the grid keeps the node.
        heap.pop();
    }
}

void AStar::buildPath() {
    freePath();
    // The end goes in before the walk back, so a search whose start is its end still gives a path
    // of one cell.
    _path.push_back(eng::makeRef<PathNode>(_endNode->x, _endNode->y, _endNode->type));
    for (const AStarNode* node = _endNode->parent; node && node != _startNode; node = node->parent) {
        _path.push_back(eng::makeRef<PathNode>(node->x, node->y, node->type));
    }
    std::reverse(_path.begin(), _path.end());
}

void AStar::freePath() {
    _path.clear();
}

int AStar::getPointType(int x, int y) const {
    if (!_grid || x < 0 || y < 0 || x >= _grid->getNumCols() || y >= _grid->getNumRows()) {
        return 0;
    }
    unsigned char** cells = _grid->getMapData();
    // The cells are stored by column, so x comes first.
    return cells ? cells[x][y] : 0;
}

bool AStar::checkPoint(int sx, int sy, int ex, int ey) const {
    if (!_grid) {
        return false;
    }
    const int cols = _grid->getNumCols();
    const int rows = _grid->getNumRows();
    return sx >= 0 && sy >= 0 && ex >= 0 && ey >= 0 && sx < cols && ex < cols && sy < rows && ey < rows;
}

float AStar::getCornerCost(const AStarNode* next, const AStarNode* current) const {
    const AStarNode* parent = current->parent;
    if (!parent) {
        return 0;
    }
    // The same test as in search(): the step from the parent and the step to next must have equal
    // offsets on both axes.
    const bool turns =
        parent->x - current->x != current->x - next->x || parent->y - current->y != current->y - next->y;
    return turns ? kTurnCost : 0;
}

float AStar::diagonal(const AStarNode* node) const {
    if (!_endNode) {
        return 0;
    }
    return octile(std::abs(node->x - _endNode->x), std::abs(node->y - _endNode->y), _diagonalCost,
                  _straightCost);
}

int AStar::manhattan(const AStarNode* node) const {
    if (!_endNode) {
        return 0;
    }
    return std::abs(node->x - _endNode->x) + std::abs(node->y - _endNode->y);
}

int AStar::manhattan2(const AStarNode* node) const {
    if (!_endNode) {
        return 0;
    }
    const int dx = std::abs(node->x - _endNode->x);
    const int dy = std::abs(node->y - _endNode->y);
    // The division is on integers, so the last term stays 0 until the two distances differ by
    // 1000: 2500 and 300 give 2800 + 2.
    return dx + dy + std::abs(dx - dy) / 1000;
}

int AStar::euclidian(const AStarNode* node) const {
    if (!_endNode) {
        return 0;
    }
    const int dx = node->x - _endNode->x;
    const int dy = node->y - _endNode->y;
    // The square of the distance, with no root taken: offsets of 3 and 4 give 25.
    return dx * dx + dy * dy;
}

void AStar::dispose() {
    // Starts over together with the grid, whose nodes carry the old numbers.
    _generation = 1;
    _startNode = nullptr;
    _endNode = nullptr;
    _grid = nullptr;
    _heap = nullptr;
    freePath();
}
