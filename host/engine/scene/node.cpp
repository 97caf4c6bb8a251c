/*
 * Keeps a tree of nodes in which a parent holds references to its children and a child has a plain
 * pointer back. Setters only mark the transform; the matrix is rebuilt when it is next asked for,
 * and visit() combines it with the parent's while drawing the tree. Displayed colour and opacity
 * are instead pushed down to the children as soon as they change. Entering and leaving the scene
 * resumes and pauses a node's scheduled calls, and because those callbacks may alter the tree, the
 * walks that run them work on held copies of the child list.
 */
#include "engine/scene/node.h"

#include "engine/actions/action_manager.h"
#include "engine/core/event_dispatcher.h"
#include "engine/core/scheduler.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <stdexcept>

namespace eng {

namespace {

// Shared by all nodes, so arrival numbers can be compared between any siblings.
unsigned long long nextOrderOfArrival = 0;

float radiansOf(float degrees) {
    return degrees * std::numbers::pi_v<float> / 180;
}

// Rows of a linear map of space.
using Matrix3 = std::array<std::array<float, 3>, 3>;

// With column vectors, the right-hand map is applied first.
Matrix3 operator*(const Matrix3& left, const Matrix3& right) {
    Matrix3 product{};
    for (std::size_t row = 0; row < 3; ++row) {
        for (std::size_t column = 0; column < 3; ++column) {
            for (std::size_t index = 0; index < 3; ++index) {
                product[row][column] += left[row][index] * right[index][column];
            }
        }
    }
    return product;
}

Matrix3 aboutX(float degrees) {
    const float cosine = std::cos(radiansOf(degrees));
    const float sine = std::sin(radiansOf(degrees));
    return {{{1, 0, 0}, {0, cosine, -sine}, {0, sine, cosine}}};
}

Matrix3 aboutY(float degrees) {
    const float cosine = std::cos(radiansOf(degrees));
    const float sine = std::sin(radiansOf(degrees));
    return {{{cosine, 0, sine}, {0, 1, 0}, {-sine, 0, cosine}}};
}

// Clockwise, as the plain rotation turns.
Matrix3 aboutZ(float degrees) {
    const float cosine = std::cos(radiansOf(-degrees));
    const float sine = std::sin(radiansOf(-degrees));
    return {{{cosine, -sine, 0}, {sine, cosine, 0}, {0, 0, 1}}};
}

} // namespace

Node::~Node() {
    if (ActionManager* actions = ActionManager::existing()) {
        actions->forgetTarget(this);
    }
    EventDispatcher::getInstance()->removeEventListenersForTarget(this);
    // A child held elsewhere outlives this node and must not keep a pointer to it.
    for (const auto& child : _children) {
        child->_parent = nullptr;
    }
}

void Node::setPosition(const Point& position) {
    _position = position;
    markTransformDirty();
}

void Node::setAnchorPoint(const Point& anchor) {
    _anchorPoint = anchor;
    markTransformDirty();
}

// An anchor of (0.5, 0.5) in a content of 200 by 100 is the point (100, 50).
Point Node::getAnchorPointInPoints() const {
    return {_anchorPoint.x * _contentSize.width, _anchorPoint.y * _contentSize.height};
}

void Node::setIgnoreAnchorPointForPosition(bool ignored) {
    _ignoresAnchor = ignored;
    markTransformDirty();
}

void Node::setContentSize(const Size& size) {
    _contentSize = size;
    markTransformDirty();
}

void Node::setScale(float scale) {
    _scaleX = _scaleY = scale;
    markTransformDirty();
}

void Node::setScaleX(float scale) {
    _scaleX = scale;
    markTransformDirty();
}

void Node::setScaleY(float scale) {
    _scaleY = scale;
    markTransformDirty();
}

void Node::setRotation(float degrees) {
    _rotation = degrees;
    markTransformDirty();
}

// The z angle is the same field that setRotation() writes; a non-zero x or y angle switches the
// transform to the matrix path.
void Node::setRotation3D(const Vec3& degrees) {
    _rotationX = degrees.x;
    _rotationY = degrees.y;
    _rotation = degrees.z;
    markTransformDirty();
}

void Node::setRotation3DOrderZXY(bool zxy) {
    _orderZXY = zxy;
    markTransformDirty();
}

void Node::setSkewX(float degrees) {
    _skewX = degrees;
    markTransformDirty();
}

void Node::setSkewY(float degrees) {
    _skewY = degrees;
    markTransformDirty();
}

// Looks at direct children only. With duplicate tags the first in the list wins, and sorting can
// change which one that is.
Node* Node::getChildByTag(int tag) const {
    const auto found =
        std::ranges::find_if(_children, [tag](const auto& child) { return child->_tag == tag; });
    return found == _children.end() ? nullptr : found->get();
}

Node* Node::getChildByName(const std::string& name) const {
    const auto found =
        std::ranges::find_if(_children, [&name](const auto& child) { return child->_name == name; });
    return found == _children.end() ? nullptr : found->get();
}

void Node::setOrderOfArrival() {
    _orderOfArrival = ++nextOrderOfArrival;
}

void Node::setLocalZOrder(int order) {
    _localZOrder = order;
    // A new arrival number is taken even when the order stays the same, which moves the node after
    // its siblings of equal order.
    setOrderOfArrival();
    if (_parent) {
        _parent->_childrenUnsorted = true;
    }
}

void Node::reorderChild(Node* child, int localZOrder) {
    if (child && child->_parent == this) {
        child->setLocalZOrder(localZOrder);
    }
}

void Node::sortAllChildren() {
    if (!_childrenUnsorted) {
        return;
    }
    // Orders 1, 0, 1 with arrivals 4, 5, 3 come out as arrivals 5, 3, 4: order first, then
    // arrival.
    std::ranges::stable_sort(_children, [](const auto& first, const auto& second) {
        return first->_localZOrder != second->_localZOrder ? first->_localZOrder < second->_localZOrder
                                                           : first->_orderOfArrival < second->_orderOfArrival;
    });
    _childrenUnsorted = false;
}

void Node::setColor(const Color3B& color) {
    _color = color;
    updateDisplayedColor(_parent && _parent->_cascadesColor ? _parent->_displayedColor : Color3B{});
}

void Node::setOpacity(std::uint8_t opacity) {
    _opacity = opacity;
    updateDisplayedOpacity(_parent && _parent->_cascadesOpacity ? _parent->_displayedOpacity : 255);
}

void Node::setCascadeColorEnabled(bool enabled) {
    _cascadesColor = enabled;
    // Switching either way changes what the children inherit, so they are updated at once and not
    // at the next colour change.
    for (const auto& child : _children) {
        child->updateDisplayedColor(enabled ? _displayedColor : Color3B{});
    }
}

void Node::setCascadeOpacityEnabled(bool enabled) {
    _cascadesOpacity = enabled;
    for (const auto& child : _children) {
        child->updateDisplayedOpacity(enabled ? _displayedOpacity : 255);
    }
}

void Node::updateDisplayedColor(const Color3B& parentColor) {
    _displayedColor = modulate(_color, parentColor);
    if (_cascadesColor) {
        for (const auto& child : _children) {
            child->updateDisplayedColor(_displayedColor);
        }
    }
}

void Node::updateDisplayedOpacity(std::uint8_t parentOpacity) {
    // The product is computed as an int, so it does not overflow. An opacity of 128 under a parent
    // of 128 gives 16384 / 255 = 64, and a parent of 255 leaves the value exact.
    _displayedOpacity = static_cast<std::uint8_t>(_opacity * parentOpacity / 255);
    if (_cascadesOpacity) {
        for (const auto& child : _children) {
            child->updateDisplayedOpacity(_displayedOpacity);
        }
    }
}

const AffineTransform& Node::getNodeToParentTransform() const {
    if (!_transformDirty) {
        return _transform;
    }
    const Point anchor = getAnchorPointInPoints();
    // The origin is where the anchor point lands in the parent. With the anchor ignored, the
    // position means the content's own origin: position (10, 10) and an anchor at (50, 25) put the
    // anchor at (60, 35).
    const Point origin = _ignoresAnchor ? Point{_position.x + anchor.x, _position.y + anchor.y} : _position;
    const float skewX = std::tan(radiansOf(_skewX));
    const float skewY = std::tan(radiansOf(_skewY));
    AffineTransform& transform = _transform;
    // Clears the depth terms that an earlier turn about x or y may have left, since the flat
    // branch does not write them.
    transform = {};
    if (_rotationX == 0 && _rotationY == 0) {
        // Rotation, after skew, after scale; a clockwise angle turns the other way from the mathematical
        // one.
        const float cosine = std::cos(radiansOf(-_rotation));
        const float sine = std::sin(radiansOf(-_rotation));
        // For a rotation of 90 without skew the cosine is about 0 and the sine -1, so a is 0 and b
        // is minus the x scale: the x axis points down, a clockwise turn.
        transform.a = (cosine - sine * skewY) * _scaleX;
        transform.b = (sine + cosine * skewY) * _scaleX;
        transform.c = (cosine * skewX - sine) * _scaleY;
        transform.d = (sine * skewX + cosine) * _scaleY;
    } else {
        // The rightmost turn acts first: z, x, y in the ZXY order, otherwise x, y, z.
        const Matrix3 turn = _orderZXY ? aboutY(_rotationY) * aboutX(_rotationX) * aboutZ(_rotation)
                                       : aboutZ(_rotation) * aboutY(_rotationY) * aboutX(_rotationX);
        // The second matrix is the skew with its columns already scaled, the same order of scale,
        // skew and turn as in the flat branch.
        const Matrix3 map =
            turn * Matrix3{{{_scaleX, skewX * _scaleY, 0}, {skewY * _scaleX, _scaleY, 0}, {0, 0, 1}}};
        transform.a = map[0][0];
        transform.b = map[1][0];
        transform.c = map[0][1];
        transform.d = map[1][1];
        transform.xz = map[0][2];
        transform.yz = map[1][2];
        transform.zx = map[2][0];
        transform.zy = map[2][1];
        transform.zz = map[2][2];
        // Gives the anchor point a depth of zero, so the node turns about it.
        transform.tz = -(transform.zx * anchor.x + transform.zy * anchor.y);
    }
    // Solves for the shift that takes the anchor to the origin: a * anchor.x + c * anchor.y + tx
    // equals origin.x, and likewise for y.
    transform.tx = origin.x - (transform.a * anchor.x + transform.c * anchor.y);
    transform.ty = origin.y - (transform.b * anchor.x + transform.d * anchor.y);
    // Only the cached matrix is settled here. _transformChanged stays set for visit(), so asking
    // for the transform between frames does not hide a change from drawing.
    _transformDirty = false;
    return transform;
}

// Climbs through the parents' own transforms and does not use _modelTransform, so the result is
// current even before the next visit().
AffineTransform Node::getNodeToWorldTransform() const {
    AffineTransform transform = getNodeToParentTransform();
    for (const Node* above = _parent; above; above = above->_parent) {
        transform = transform.then(above->getNodeToParentTransform());
    }
    return transform;
}

Point Node::convertToNodeSpaceAR(const Point& world) const {
    const Point local = convertToNodeSpace(world);
    const Point anchor = getAnchorPointInPoints();
    return {local.x - anchor.x, local.y - anchor.y};
}

Point Node::convertToWorldSpaceAR(const Point& local) const {
    const Point anchor = getAnchorPointInPoints();
    return convertToWorldSpace({local.x + anchor.x, local.y + anchor.y});
}

Rect Node::getBoundingBox() const {
    return getNodeToParentTransform().apply(Rect{{}, _contentSize});
}

void Node::visit(Renderer& renderer, const AffineTransform& parentTransform, bool parentChanged) {
    if (!_visible) {
        return;
    }
    // A change anywhere above reaches the whole visited subtree through this flag, as each world
    // transform contains those of its ancestors.
    const bool changed = parentChanged || _transformChanged;
    if (changed) {
        _modelTransform = getNodeToParentTransform().then(parentTransform);
        _transformChanged = false;
    }
    sortAllChildren();
    // One iterator runs through both loops: children of negative order are drawn behind the node,
    // the others in front. It relies on the sort above, and on draw() and the children's visits
    // leaving _children alone, since an insertion or removal could invalidate it.
    auto child = _children.begin();
    for (; child != _children.end() && (*child)->_localZOrder < 0; ++child) {
        (*child)->visit(renderer, _modelTransform, changed);
    }
    draw(renderer, _modelTransform, changed);
    for (; child != _children.end(); ++child) {
        (*child)->visit(renderer, _modelTransform, changed);
    }
}

void Node::draw(Renderer& /*renderer*/, const AffineTransform& /*transform*/, bool /*transformChanged*/) {}

void Node::addChild(Node* child, int localZOrder, int tag) {
    if (!child) {
        throw std::invalid_argument("there is no child to add");
    }
    // All checks come before the first change, so a throw leaves both nodes as they were.
    child->checkCanBeAttached();
    // A child without a parent can still be the root above this node; adding it would close a
    // cycle that visit() and the walks up the parents would never leave.
    if (child->holds(this)) {
        throw std::invalid_argument("a node cannot be added to itself, or to a node below it");
    }
    _children.emplace_back(child);
    child->_parent = this;
    child->_localZOrder = localZOrder;
    child->setOrderOfArrival();
    child->setTag(tag);
    // Even if its own transform is unchanged, the world transform has to be computed under the new
    // parent.
    child->_transformChanged = true;
    _childrenUnsorted = true;
    child->updateDisplayedColor(_cascadesColor ? _displayedColor : Color3B{});
    child->updateDisplayedOpacity(_cascadesOpacity ? _displayedOpacity : 255);
    // Comes last, so that onEnter() finds the child fully attached, with its order, tag and
    // displayed colours set. Under a parent that is not running, the child enters later together
    // with it.
    if (_running) {
        child->onEnter();
    }
}

void Node::addChild(Node* child, int localZOrder) {
    // A null child is passed on, so that the full overload throws for it.
    addChild(child, localZOrder, child ? child->getTag() : kNoTag);
}

void Node::addChild(Node* child) {
    addChild(child, child ? child->_localZOrder : 0);
}

// Without cleanup the child's scheduled calls survive, paused by onExit(), and entering a scene
// again can resume them.
void Node::removeChild(Node* child, bool withCleanup) {
    if (!child || child->_parent != this) {
        return;
    }
    // The callbacks below could drop the last reference to either node while this method still
    // uses both.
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
        _parent->letGo(this, withCleanup);
    }
}

// Walks up from the given node, so the cost is its depth and not the size of this subtree. A node
// holds itself; null is held by none.
bool Node::holds(const Node* node) const {
    for (const Node* above = node; above; above = above->_parent) {
        if (above == this) {
            return true;
        }
    }
    return false;
}

bool Node::canMoveUnder(const Node* parent) const {
    // Refuses a running node without a parent, and any parent that lies in this node's own
    // subtree.
    return (_parent || !_running) && !holds(parent);
}

void Node::checkCanBeAttached() const {
    if (_parent || _running) {
        throw std::invalid_argument("the node is attached already");
    }
}

// Runs the action on the children present at the start. One that is added meanwhile is not
// reached, and one that has been removed or moved to another parent is skipped by the parent
// check. The node holds itself too, as an action may release it.
template <class Action>
void Node::forEachChild(Action action) {
    const RefPtr<Node> self = this;
    const auto visit = [this, &action](const auto& held, std::size_t count) {
        for (std::size_t index = 0; index < count; ++index) {
            if (held[index]->_parent == this) {
                action(*held[index]);
            }
        }
    };
    // The children are held while the action runs, which may remove them; a few are held without
    // allocating, since the cells of lists enter and leave the scene all the time.
    constexpr std::size_t kHeldInPlace = 8;
    if (_children.size() <= kHeldInPlace) {
        std::array<RefPtr<Node>, kHeldInPlace> held;
        // Slots past the count are null and must not be visited.
        const std::size_t count = _children.size();
        std::copy(_children.begin(), _children.end(), held.begin());
        visit(held, count);
        return;
    }
    const Children held(_children);
    visit(held, held.size());
}

void Node::onEnter() {
    // Set before the children are walked, so a child added by a callback enters through
    // addChild(); the check on child._running then prevents a second entry. If a callback takes
    // this node out of the scene, the remaining children do not enter.
    _running = true;
    if (!_paused) {
        Scheduler::getInstance()->resumeTarget(this);
    }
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

// The pause is remembered apart from _running: scheduled calls resume only when the node is
// running and not paused, whichever of the two comes last.
void Node::pause() {
    _paused = true;
    Scheduler::getInstance()->pauseTarget(this);
}

void Node::resume() {
    _paused = false;
    if (_running) {
        Scheduler::getInstance()->resumeTarget(this);
    }
}

void Node::scheduleUpdate() {
    // Repeated calls keep the one existing schedule. A node outside the scene starts with it
    // paused, and onEnter() resumes it.
    if (!isUpdateScheduled()) {
        Scheduler::getInstance()->schedule(this, &Node::update, [this](float elapsed) { update(elapsed); },
                                           {.paused = !_running || _paused});
    }
}

void Node::unscheduleUpdate() {
    Scheduler::getInstance()->unschedule(this, &Node::update);
}

bool Node::isUpdateScheduled() const {
    return Scheduler::getInstance()->isScheduled(this, &Node::update);
}

// Covers the whole subtree, this node before its children. Afterwards updates have to be scheduled
// again, as entering the scene only resumes what is still scheduled.
void Node::cleanup() {
    Scheduler::getInstance()->unscheduleAllForTarget(this);
    stopAllActions();
    forEachChild([](Node& child) { child.cleanup(); });
}

void Node::checkChildInfo(int type, Node* child, Touch* touch) {
    // Passes the call upwards until there is no parent or the parent is hidden or not running. The
    // reference keeps the parent alive during its call.
    if (const RefPtr<Node> parent = _parent; parent && parent->_running && parent->isVisible()) {
        parent->checkChildInfo(type, child, touch);
    }
}

bool Node::clippingParentContainPoint(const Point& world) {
    // This version does no clipping itself: it asks the ancestors, and a root answers true.
    return !_parent || RefPtr<Node>(_parent)->clippingParentContainPoint(world);
}

Action* Node::runAction(Action* action) {
    ActionManager::getInstance()->addAction(action, this);
    return action;
}

void Node::stopAction(Action* action) {
    // An action that targets another node is left running.
    if (action && action->getTarget() == this) {
        ActionManager::getInstance()->removeAction(action);
    }
}

void Node::stopActionByTag(int tag) {
    ActionManager::getInstance()->removeActionByTag(tag, this);
}

void Node::stopAllActions() {
    ActionManager::getInstance()->removeAllActionsFromTarget(this);
}

Action* Node::getActionByTag(int tag) const {
    return ActionManager::getInstance()->getActionByTag(tag, this);
}

long Node::getNumberOfRunningActions() const {
    return ActionManager::getInstance()->getNumberOfRunningActionsInTarget(this);
}

} // namespace eng
