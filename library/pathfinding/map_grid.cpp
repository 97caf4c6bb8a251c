/*
 * Stores a map's cells and the search nodes made from them, and links each node to its walkable
 * neighbours. The order of calls is MapGridInit(), then the cell data, then nodesInit(), which
 * copies the cell types into the nodes; cells written later do not reach nodes already made. Cells
 * and nodes both run column after column.
 */
#include "pathfinding/map_grid.h"

#include "engine/core/log.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cstring>

MapGrid::~MapGrid() {
    dispose();
}

void MapGrid::MapGridInit(int cols, int rows) {
    releaseNodes();
    _numCols = std::max(cols, 0);
    _numRows = std::max(rows, 0);
    // Multiplied in 64 bits and then capped: 50000 by 50000 is 2.5 billion, more than an int
    // holds.
    _stepLimit = static_cast<int>(std::min<long long>(static_cast<long long>(_numCols) * _numRows, INT_MAX));
    _startNode = nullptr;
    _endNode = nullptr;
    _linkType = 0;
    _straightCost = 1;
    _diagonalCost = 1.4142135F;
    mapdataInit();
}

void MapGrid::mapdataInit() {
    _cells.assign(static_cast<std::size_t>(_numCols) * _numRows, 0);
    _columns.resize(_numCols);
    for (int x = 0; x < _numCols; ++x) {
        // With 8 rows, cell (2,3) lies at 2 * 8 + 3 = 19. The pointers lead into _cells, so they
        // are set again whenever it is refilled.
        _columns[x] = _cells.data() + static_cast<std::size_t>(x) * _numRows;
    }
}

void MapGrid::nodesInit() {
    releaseNodes();
    _nodes.reserve(_cells.size());
    for (int x = 0; x < _numCols; ++x) {
        // Rows run inside columns, the order on which the index in getAStarNode() depends.
        for (int y = 0; y < _numRows; ++y) {
            auto* node = new AStarNode;
            node->AStarNodeInit(x, y, _columns[x][y]);
            _nodes.push_back(node);
        }
    }
}

void MapGrid::setStartNode(int x, int y) {
    _startNode = getAStarNode(x, y);
    if (!_startNode) {
        eng::log("startNode is NULL!");
        return;
    }
    _startNode->parent = nullptr;
}

void MapGrid::setEndNode(int x, int y) {
    _endNode = getAStarNode(x, y);
    if (!_endNode) {
        eng::log("endNode is NULL!");
    }
}

void MapGrid::clearStartAndEnd() {
    _startNode = nullptr;
    _endNode = nullptr;
}

AStarNode* MapGrid::getAStarNode(int x, int y) const {
    // The nodes are missing between MapGridInit() and nodesInit(), and after dispose(), which
    // keeps the counts.
    if (x < 0 || y < 0 || x >= _numCols || y >= _numRows || _nodes.empty()) {
        return nullptr;
    }
    return _nodes[static_cast<std::size_t>(x) * _numRows + y];
}

void MapGrid::initAStarLink(AStarNode* node, int type) {
    node->linked = 1;
    std::array<Neighbour, LinkList::kCapacity> neighbours{};
    int count = 0;
    const int x = node->x;
    const int y = node->y;
    const int lastColumn = std::min(x + 1, _numCols - 1);
    const int lastRow = std::min(y + 1, _numRows - 1);
    for (int i = std::max(x - 1, 0); i <= lastColumn; ++i) {
        for (int j = std::max(y - 1, 0); j <= lastRow; ++j) {
            if ((i == x && j == y) || !isWalkable(i, j)) {
                continue;
            }
            const bool diagonal = i != x && j != y;
            // Types other than 2 do not cut corners: going from (4,4) to (5,5) needs both (4,5)
            // and (5,4) walkable.
            if (diagonal && type != 2 && !(isWalkable(x, j) && isWalkable(i, y))) {
                continue;
            }
            auto cost = static_cast<float>(_straightCost);
            if (diagonal) {
                // Type 1 links no diagonals. Type 2 drops those where both offsets have the same
                // sign: from (4,4) it skips (3,3) and (5,5) but keeps (3,5) and (5,3), at the
                // straight cost.
                if (type == 1 || (type == 2 && (x - i) * (y - j) == 1)) {
                    continue;
                }
                if (type != 2) {
                    cost = _diagonalCost;
                }
            }
            neighbours[count++] = {getAStarNode(i, j), cost};
        }
    }
    node->links.assign(neighbours.data(), count);
}

void MapGrid::calculateLinks(int type) {
    _linkType = type;
    for (AStarNode* node : _nodes) {
        initAStarLink(node, type);
    }
}

void MapGrid::dispose() {
    releaseNodes();
    _startNode = nullptr;
    _endNode = nullptr;
    _cells = {};
    _columns = {};
}

// The grid's own counts apply, so data must hold that many columns and rows. A null column stays
// 0, and nodesInit() must run again, as the nodes are released here.
void MapGrid::setMapData(unsigned char** data, int /*cols*/, int /*rows*/) {
    const int cols = _numCols;
    const int rows = _numRows;
    dispose();
    MapGridInit(cols, rows);
    if (!data) {
        return;
    }
    for (int x = 0; x < cols; ++x) {
        if (data[x] && rows > 0) {
            std::memcpy(_columns[x], data[x], rows);
        }
    }
}

void MapGrid::releaseNodes() {
    // The start and end are nodes of the grid.
    _startNode = nullptr;
    _endNode = nullptr;
    std::vector<AStarNode*> released = std::exchange(_nodes, {});
    for (AStarNode* node : released) {
        node->release();
    }
}
