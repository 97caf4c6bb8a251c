/*
 * Holds the nodes of the search grid and the links between them. A node's links lie in one raw
 * block that LinkList builds and destroys by hand, while the nodes they point to, like a node's
 * parent, are not owned and must outlive their use.
 */
#include "pathfinding/a_star_node.h"

#include <algorithm>
#include <array>
#include <new>
#include <utility>

Link* Link::create() {
    return eng::autoreleased(eng::makeRef<Link>());
}

void LinkList::assign(const Neighbour* neighbours, int count) {
    clear();
    count = std::min(count, kCapacity);
    if (count <= 0) {
        return;
    }
    // Raw memory, so that exactly count links are constructed in place; clear() must therefore
    // call each destructor itself before freeing the block.
    auto* links = static_cast<Link*>(::operator new(sizeof(Link) * static_cast<std::size_t>(count)));
    for (int index = 0; index < count; ++index) {
        new (links + index) Link(neighbours[index].node, neighbours[index].cost);
    }
    _links = links;
    _size = static_cast<std::uint8_t>(count);
}

void LinkList::assign(const LinkList& other) {
    if (&other == this) {
        return;
    }
    // Only the targets and costs are carried over, so the two lists share no link.
    std::array<Neighbour, kCapacity> neighbours{};
    for (int index = 0; index < other.size(); ++index) {
        neighbours[index] = {other[index]->node, other[index]->cost};
    }
    assign(neighbours.data(), other.size());
}

void LinkList::clear() {
    // Emptied first, so that nothing sees a destroyed link.
    Link* const links = std::exchange(_links, nullptr);
    const std::uint8_t count = std::exchange(_size, 0);
    if (!links) {
        return;
    }
    for (std::uint8_t index = 0; index < count; ++index) {
        links[index].~Link();
    }
    ::operator delete(links);
}

AStarNode* AStarNode::create() {
    return eng::autoreleased(eng::makeRef<AStarNode>());
}

void AStarNode::AStarNodeInit(int column, int row, int value) {
    x = static_cast<std::int16_t>(column);
    y = static_cast<std::int16_t>(row);
    type = static_cast<std::uint8_t>(value);
}

void AStarNode::copyNode(const AStarNode* other) {
    if (other == this) {
        return;
    }
    x = other->x;
    y = other->y;
    links.assign(other->links);
    parent = other->parent;
    type = other->type;
    f = other->f;
    g = other->g;
    h = other->h;
    generation = other->generation;
    linked = other->linked;
}

void AStarNode::dispose() {
    f = 0;
    g = 0;
    h = 0;
    // 255 counts as walkable in getWalkable(), being above 3.
    type = 255;
    parent = nullptr;
    // A search uses numbers from 2 up, so 1 reads as not yet reached.
    generation = 1;
    links.clear();
    linked = 0;
}
