#include "pathfinding/a_star_node.h"

Link* Link::create() {
    return eng::autoreleased(eng::makeRef<Link>());
}

void LinkList::push_back(Link* link) {
    if (_size == kCapacity) {
        return;
    }
    link->retain();
    _links[_size++] = link;
}

void LinkList::clear() {
    // Emptied first, so that nothing sees a released link.
    const std::uint8_t count = std::exchange(_size, 0);
    for (std::uint8_t index = 0; index < count; ++index) {
        std::exchange(_links[index], nullptr)->release();
    }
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
    links.clear();
    for (Link* link : other->links) {
        links.push_back(link);
    }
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
    type = 255;
    parent = nullptr;
    generation = 1;
    links.clear();
    linked = 0;
}
