#pragma once

#include "engine/core/ref.h"

#include <cstdint>

class AStarNode;

// A step from one node to a neighbour, at a cost.
class Link : public eng::Ref {
public:
    Link() = default;
    Link(AStarNode* neighbour, float stepCost) : node(neighbour), cost(stepCost) {}

    static Link* create();
    // Forgets the neighbour.
    void dispose() { node = nullptr; }

    // Not owned.
    AStarNode* node = nullptr;
    float cost = 0;
};

// A neighbour to link to, at a cost.
struct Neighbour {
    AStarNode* node;
    float cost;
};

// The links of one node, at most one to each of the eight neighbours: held by value, in one block made
// to measure, the list holding the one reference of each. The list destroys them with itself, so a link
// never outlives it, whoever else retains it. Iterating gives a pointer to each link.
class LinkList {
public:
    static constexpr int kCapacity = 8;

    class Iterator {
    public:
        explicit Iterator(Link* at) : _at(at) {}
        Link* operator*() const { return _at; }
        Iterator& operator++() {
            ++_at;
            return *this;
        }
        bool operator==(const Iterator& other) const = default;

    private:
        Link* _at;
    };

    LinkList() = default;
    LinkList(const LinkList&) = delete;
    LinkList& operator=(const LinkList&) = delete;
    ~LinkList() { clear(); }

    // Links to these neighbours in place of the list's; beyond the capacity, nothing is added.
    void assign(const Neighbour* neighbours, int count);
    // Links to the neighbours of the other list, at its costs.
    void assign(const LinkList& other);
    void clear();

    Iterator begin() const { return Iterator(_links); }
    Iterator end() const { return Iterator(_links + _size); }
    int size() const { return _size; }
    bool empty() const { return _size == 0; }
    Link* operator[](int index) const { return _links + index; }

private:
    Link* _links = nullptr;
    std::uint8_t _size = 0;
};

// The search's node of one cell. The fields that a search touches lie first.
class AStarNode : public eng::Ref {
public:
    AStarNode() = default;

    // Autoreleased.
    static AStarNode* create();
    // Narrows to 16 and 8 bits.
    void AStarNodeInit(int column, int row, int value);
    // Values 1 and above 3 are walkable; 0, 2 and 3 are blocked.
    bool getWalkable() const { return type == 1 || type > 3; }
    // The same cell.
    bool IsEqual(const AStarNode* other) const { return x == other->x && y == other->y; }
    // Copies the cell, the links (as links of its own to the same neighbours), the search values and the
    // flags.
    void copyNode(const AStarNode* other);
    // Back to the values of a new node, without links.
    void dispose();

    float g = 0;
    float h = 0;
    float f = 0;
    std::int32_t generation = 1;
    // Not owned.
    AStarNode* parent = nullptr;
    std::int16_t x = 0;
    std::int16_t y = 0;
    std::uint8_t type = 255;
    std::uint8_t linked = 0;
    LinkList links;
};
