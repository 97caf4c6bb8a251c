#include "engine/scene/node.h"

#include "engine/core/scheduler.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace eng {

Node::~Node() {
    for (const auto& child : _children) {
        child->_parent = nullptr;
    }
}

Rect Node::getBoundingBox() const {
    const Size size{_contentSize.width * _scale, _contentSize.height * _scale};
    const Point corner{_position.x - _anchorPoint.x * size.width, _position.y - _anchorPoint.y * size.height};
    return {{corner.x + std::min(size.width, 0.0F), corner.y + std::min(size.height, 0.0F)},
            {std::abs(size.width), std::abs(size.height)}};
}

void Node::addChild(Node* child, int localZOrder, int tag) {
    if (!child) {
        throw std::invalid_argument("there is no child to add");
    }
    child->checkCanBeAttached();
    for (const Node* above = this; above; above = above->_parent) {
        if (above == child) {
            throw std::invalid_argument("a node cannot be added to itself, or to a node below it");
        }
    }
    _children.emplace_back(child);
    child->_parent = this;
    child->_localZOrder = localZOrder;
    child->setTag(tag);
    if (_running) {
        child->onEnter();
    }
}

void Node::addChild(Node* child, int localZOrder) {
    addChild(child, localZOrder, child ? child->getTag() : kNoTag);
}

void Node::addChild(Node* child) {
    addChild(child, child ? child->_localZOrder : 0);
}

void Node::removeChild(Node* child, bool withCleanup) {
    if (!child || child->_parent != this) {
        return;
    }
    const RefPtr<Node> self = this;
    const RefPtr<Node> removed = child;
    if (child->_running) {
        child->onExit();
    }
    if (withCleanup) {
        child->cleanup();
    }
    // Its exit may have removed it already.
    if (std::erase(_children, child) > 0) {
        child->_parent = nullptr;
    }
}

void Node::removeFromParent(bool withCleanup) {
    if (_parent) {
        _parent->removeChild(this, withCleanup);
    }
}

void Node::checkCanBeAttached() const {
    if (_parent || _running) {
        throw std::invalid_argument("the node is attached already");
    }
}

template <class Action>
void Node::forEachChild(Action action) {
    const RefPtr<Node> self = this;
    for (const auto& child : Children(_children)) {
        if (child->_parent == this) {
            action(*child);
        }
    }
}

void Node::onEnter() {
    _running = true;
    Scheduler::getInstance()->resumeTarget(this);
    forEachChild([this](Node& child) {
        if (_running && !child._running) {
            child.onEnter();
        }
    });
}

void Node::onExit() {
    _running = false;
    Scheduler::getInstance()->pauseTarget(this);
    forEachChild([](Node& child) {
        if (child._running) {
            child.onExit();
        }
    });
}

void Node::cleanup() {
    Scheduler::getInstance()->unscheduleAllForTarget(this);
    forEachChild([](Node& child) { child.cleanup(); });
}

} // namespace eng
