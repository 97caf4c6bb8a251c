#pragma once

#include "engine/core/ref.h"
#include "pathfinding/a_star_node.h"

#include <utility>
#include <vector>

// The open list: a min-heap on `f`, from index 1, with a placeholder node at index 0. Every entry holds
// one reference. Comparisons are strict, and a node whose `f` changes keeps its place.
class BinaryHeap : public eng::Ref {
public:
    BinaryHeap();
    ~BinaryHeap() override;

    static bool compare_fun(const AStarNode* a, const AStarNode* b) { return a->f < b->f; }

    void insert(AStarNode* node);
    // Removes the top. Does nothing when the heap is empty.
    void pop();
    // Null when the heap is empty.
    AStarNode* getTop() const { return _array.size() > 1 ? _array[1] : nullptr; }
    bool empty() const { return _array.size() <= 1; }
    // The number of nodes, the placeholder left out.
    int size() const { return static_cast<int>(_array.size()) - 1; }
    // Releases every node, and keeps the placeholder.
    void dispose();
    // The array becomes a copy of the list, the placeholder included if the list has it at index 0.
    void setHeapArray(const std::vector<AStarNode*>& nodes);
    // The whole array, index 0 included.
    const std::vector<AStarNode*>& getHeapArray() const { return _array; }

private:
    void releaseAll();

    std::vector<AStarNode*> _array;
};

// Inline: the search calls these for every node it reaches.
inline void BinaryHeap::insert(AStarNode* node) {
    node->retain();
    _array.push_back(node);
    AStarNode** heap = _array.data();
    std::size_t index = _array.size() - 1;
    while (index > 1 && compare_fun(heap[index], heap[index / 2])) {
        std::swap(heap[index], heap[index / 2]);
        index /= 2;
    }
}

inline void BinaryHeap::pop() {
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
