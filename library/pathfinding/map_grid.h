#pragma once

#include "engine/core/ref.h"
#include "pathfinding/a_star_node.h"

#include <vector>

// The walkability grid of one map and one search node per cell. Column x, row y; the cells are
// 8-bit values, and 1 and values above 3 are walkable.
class MapGrid : public eng::Ref {
public:
    // Nothing is usable before MapGridInit().
    MapGrid() = default;
    ~MapGrid() override;

    // Sizes the grid with every cell 0, and no nodes, no start and no end.
    void MapGridInit(int cols, int rows);
    // A fresh cell array, every cell 0.
    void mapdataInit();
    // One node per cell, with its column, row and value.
    void nodesInit();

    // A missing node is logged; setStartNode() also clears the start's parent.
    void setStartNode(int x, int y);
    void setEndNode(int x, int y);
    // Leaves the grid with no start and no end, so that no search runs.
    void clearStartAndEnd();
    AStarNode* getStartNode() const { return _startNode; }
    AStarNode* getEndNode() const { return _endNode; }
    // Null outside the grid or before nodesInit().
    AStarNode* getAStarNode(int x, int y) const;
    int getNumCols() const { return _numCols; }
    int getNumRows() const { return _numRows; }
    int getStepLimit() const { return _stepLimit; }
    // The link type of the last calculateLinks().
    int getType() const { return _linkType; }
    // The cells, column by column: getMapData()[x][y]. Null before MapGridInit().
    unsigned char** getMapData() { return _columns.empty() ? nullptr : _columns.data(); }
    bool hasNodes() const { return !_nodes.empty(); }

    bool HasCreatedAStarLink(const AStarNode* node) const { return node->linked != 0; }
    // Makes the node's links anew: type 0 up to eight neighbours, past no blocked corner; type 1 the
    // four orthogonal ones; type 2 six, all at cost 1.
    void initAStarLink(AStarNode* node, int type);
    // Links every node with the type, and records it.
    void calculateLinks(int type);

    // Releases the nodes and frees the cells.
    void dispose();
    // Disposes the grid and sizes it again as it was, with a copy of the cells of `data`, one array per
    // column. The two sizes have no effect.
    void setMapData(unsigned char** data, int cols, int rows);
    // No effect.
    void resetMapPoint(int, int) {}
    void clearNodeLinks(int, int) {}
    void clearNodeData(int, int) {}
    void resetMapData() {}

private:
    void releaseNodes();
    bool isWalkable(int x, int y) const {
        const unsigned char value = _cells[static_cast<std::size_t>(x) * _numRows + y];
        return value == 1 || value > 3;
    }

    int _numCols = 0;
    int _numRows = 0;
    int _stepLimit = 0;
    AStarNode* _startNode = nullptr;
    AStarNode* _endNode = nullptr;
    // Column by column, each holding one reference.
    std::vector<AStarNode*> _nodes;
    std::vector<unsigned char> _cells;
    std::vector<unsigned char*> _columns;
    int _linkType = 0;
    int _straightCost = 1;
    float _diagonalCost = 1.4142135F;
};
