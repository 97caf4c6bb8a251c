#pragma once

#include "engine/core/ref.h"

// One step of a found path: the cell and its value.
class PathNode : public eng::Ref {
public:
    PathNode() = default;
    PathNode(int column, int row, int value) : x(column), y(row), v(value) {}

    // Autoreleased, at 0, 0 with value 0.
    static PathNode* create();

    int x = 0;
    int y = 0;
    int v = 0;
};
