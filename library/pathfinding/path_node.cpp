/*
 * Makes path steps at their defaults; whoever keeps one needs a reference of its own.
 */
#include "pathfinding/path_node.h"

PathNode* PathNode::create() {
    return eng::autoreleased(eng::makeRef<PathNode>());
}
