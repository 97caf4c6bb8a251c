#include "pathfinding/binary_heap.h"

#include <utility>

BinaryHeap::BinaryHeap() {
    _array.push_back(new AStarNode);
}

BinaryHeap::~BinaryHeap() {
    releaseAll();
}

void BinaryHeap::insert(AStarNode* node) {
    node->retain();
    _array.push_back(node);
    AStarNode** heap = _array.data();
    std::size_t index = _array.size() - 1;
    while (index > 1 && compare_fun(heap[index], heap[index / 2])) {
        std::swap(heap[index], heap[index / 2]);
        index /= 2;
    }
}

void BinaryHeap::pop() {
    if (_array.size() <= 1) {
        return;
    }
    std::swap(_array[1], _array.back());
    AStarNode* top = _array.back();
    _array.pop_back();
    top->release();
    const std::size_t last = _array.size() - 1;
    if (last < 2) {
        return;
    }
    AStarNode** heap = _array.data();
    std::size_t index = 1;
    for (std::size_t child = 2; child <= last; child = index * 2) {
        if (child + 1 <= last && compare_fun(heap[child + 1], heap[child])) {
            ++child;
        }
        if (!compare_fun(heap[child], heap[index])) {
            break;
        }
        std::swap(heap[child], heap[index]);
        index = child;
    }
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
