/*
 * Manages the memory of the search's open list: each entry is retained on the way in and released
 * once on the way out.
 */
#include "pathfinding/binary_heap.h"

#include <utility>

BinaryHeap::BinaryHeap() {
    // Fills index 0, so that the parent of entry i is at i / 2; the array takes over the new
    // node's first reference.
    _array.push_back(new AStarNode);
}

BinaryHeap::~BinaryHeap() {
    releaseAll();
}

void BinaryHeap::dispose() {
    while (_array.size() > 1) {
        AStarNode* node = _array.back();
        _array.pop_back();
        node->release();
    }
    if (_array.empty()) {
        _array.push_back(new AStarNode);
    }
}

// Nulls are skipped and nothing is sorted, so the caller must supply heap order.
void BinaryHeap::setHeapArray(const std::vector<AStarNode*>& nodes) {
    // Retained before the old entries go, as the list may hold some of them.
    std::vector<AStarNode*> replacement;
    replacement.reserve(nodes.size() + 1);
    for (AStarNode* node : nodes) {
        if (node) {
            node->retain();
            replacement.push_back(node);
        }
    }
    if (replacement.empty()) {
        replacement.push_back(new AStarNode);
    }
    std::swap(_array, replacement);
    for (AStarNode* node : replacement) {
        node->release();
    }
}

void BinaryHeap::releaseAll() {
    std::vector<AStarNode*> released = std::exchange(_array, {});
    for (AStarNode* node : released) {
        node->release();
    }
}
