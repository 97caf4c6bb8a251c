/*
 * Turns a clipped container about a centre while a finger drags along a ring, then moves it on to
 * a stop and reports page changes to script. Touches come from the dial's own callbacks or, for a
 * child, through interceptTouchEvent, and both ways share the same press, move and release steps.
 * A move adds to _moveAngle and sets _clockwise, and the release reads them to choose the stop.
 * Ranked nodes stand at fixed angles, while a wheel shows a window of positions that slides with
 * _wheelAngle. Scheduled updates keep chosen nodes upright or in place as the container turns.
 * init must come first, since it makes the container and the clipping node.
 */
#include "ui/lists/qz_dial.h"

#include "engine-patches/qz_map.h"
#include "engine/actions/call_func.h"
#include "engine/actions/composite_actions.h"
#include "engine/actions/interval_actions.h"
#include "engine/core/log.h"
#include "engine/core/scheduler.h"
#include "engine/input/touch.h"
#include "engine/scene/sprite_frame.h"
#include "engine/textures/texture_cache.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace {

constexpr float kTurnSeconds = 0.3F;
// The tag of the dial's own turns of its container, which go with the dial.
constexpr int kTurnTag = 0x0D1A1;
// Names in the shared frame cache. setScrollPointStyle stores the two dot pictures under them, and
// the later updates look them up by name instead of holding the frames.
constexpr const char* kSelectedFrame = "selected_point";
constexpr const char* kUnselectedFrame = "unselected_point";
// More dots than this come only from angles and sizes that make no ring.
constexpr int kMostDots = 1000;
// Whole degrees of a drag below which a wheel's rebound counts the drag as small.
constexpr int kSmallDrag = 19;
// Degrees past _effectiveMoveAngle from which a wheel's rebound counts the drag as far.
constexpr float kWheelStepBias = 20;

constexpr float radians(float degrees) {
    return degrees * std::numbers::pi_v<float> / 180;
}

constexpr float degrees(double radians) {
    return static_cast<float>(radians * 180 / std::numbers::pi);
}

// Truncated toward zero; what is not finite is 0.
double truncated(double value) {
    return std::isfinite(value) ? std::trunc(value) : 0;
}

// Truncated toward zero; what is not finite is 0, and the rest is clamped to the range.
template <class Integer = int>
Integer whole(double value) {
    using Limits = std::numeric_limits<Integer>;
    value = truncated(value);
    if (value <= static_cast<double>(Limits::min())) {
        return Limits::min();
    }
    // The test has to include equality: the greatest 64-bit value rounds up to 2^63 as a double,
    // which no longer fits, so a cast of it would be undefined.
    if (value >= static_cast<double>(Limits::max())) {
        return Limits::max();
    }
    return static_cast<Integer>(value);
}

// A quotient by zero is 0.
std::int64_t quotientOf(std::int64_t dividend, std::int64_t divisor) {
    return divisor == 0 ? 0 : dividend / divisor;
}

// A remainder by zero leaves the dividend; it keeps the dividend's sign. By -1 it is 0, also for the
// least dividend, whose quotient has no value.
std::int64_t remainderOf(std::int64_t dividend, std::int64_t divisor) {
    if (divisor == -1) {
        return 0;
    }
    return divisor == 0 ? dividend : dividend % divisor;
}

int narrow(std::int64_t value) {
    return static_cast<int>(
        std::clamp<std::int64_t>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

float distance(const eng::Point& from, const eng::Point& to) {
    return std::hypot(to.x - from.x, to.y - from.y);
}

// Whether the sprite shows the frame's picture.
bool shows(const eng::Sprite& sprite, const eng::SpriteFrame* frame) {
    // The texture alone is not enough, because both dot pictures may be cut from one texture; the
    // rectangle tells them apart.
    return frame && sprite.getTexture() == frame->getTexture() && sprite.getTextureRect() == frame->getRect();
}

eng::SpriteFrame* cachedFrame(const char* name) {
    return eng::SpriteFrameCache::getInstance()->getSpriteFrameByName(name);
}

void showFrame(eng::Sprite* sprite, const char* name) {
    if (eng::SpriteFrame* frame = cachedFrame(name); sprite && frame) {
        sprite->setSpriteFrame(frame);
    }
}

eng::Sprite* dotTagged(const eng::Node& dots, std::int64_t tag) {
    // Checked before the cast, so that a tag outside an int finds no dot instead of turning into
    // some other dot's tag.
    if (tag < std::numeric_limits<int>::min() || tag > std::numeric_limits<int>::max()) {
        return nullptr;
    }
    return dynamic_cast<eng::Sprite*>(dots.getChildByTag(static_cast<int>(tag)));
}

// Stops every turn of the dial's that the container runs: each would call the dial at its end.
void stopTurns(eng::Node& container) {
    while (container.getActionByTag(kTurnTag)) {
        container.stopActionByTag(kTurnTag);
    }
}

template <class... Arguments>
QZDial* made(const Arguments&... arguments) {
    // The number and types of the arguments pick the init overload. When init fails, the only
    // reference is the local one, so the half-made dial goes with it and the caller gets null.
    auto dial = eng::makeRef<QZDial>();
    return dial->init(arguments...) ? eng::autoreleased(dial) : nullptr;
}

} // namespace

// Turns the point about the centre by an angle in radians, anticlockwise where y points up: (1, 0)
// about (0, 0) by half of pi gives (0, 1).
eng::Point rotateVorlin(const eng::Point& center, float angle, const eng::Point& point) {
    const float x = point.x - center.x;
    const float y = point.y - center.y;
    return {center.x + x * std::cos(angle) - y * std::sin(angle),
            center.y + y * std::cos(angle) + x * std::sin(angle)};
}

QZDial::~QZDial() {
    eng::Scheduler::getInstance()->unscheduleAllForTarget(this);
    // The container can outlive the dial if something else holds it, and the callback of a running
    // turn keeps a bare pointer to the dial. The turns therefore have to stop here.
    if (_containerNode) {
        stopTurns(*_containerNode);
    }
}

QZDial* QZDial::create(const eng::Size& size) {
    return made(size, eng::Point{}, 0.0F, 1);
}

QZDial* QZDial::create(const eng::Size& size, const eng::Point& center, float radius) {
    return made(size, center, radius);
}

QZDial* QZDial::create(const eng::Size& size, const eng::Point& center, float radius, int cells) {
    return made(size, center, radius, cells);
}

QZDial* QZDial::create(const eng::Size& size, const eng::Point& center, float radius, int cells,
                       float anticlockwise, float clockwise, float moveAngle) {
    return made(size, center, radius, cells, anticlockwise, clockwise, moveAngle);
}

bool QZDial::init(const eng::Size& size, const eng::Point& center, float radius) {
    if (!QZUIComponent::init()) {
        return false;
    }
    eng::Layer* layer = eng::Layer::create();
    QZScissor* scissor = QZScissor::create(size);
    if (!layer || !scissor) {
        return false;
    }
    scissor->setAnchorPoint({0.5F, 0.5F});
    scissor->setContentSize(size);
    scissor->addChild(layer);
    QZUIComponent::setTouchEnabled(true);
    setContainerNode(layer);
    _centerPoint = center;
    _viewSize = size;
    _effectiveRadius = radius;
    // A repeated init replaces the earlier clipping node. Without the removal the old one would
    // stay a child beside the new one.
    if (_scissor && _scissor->getParent() == this) {
        removeChild(_scissor.get());
    }
    _scissor = eng::RefPtr(scissor);
    layer->setTouchEnabled(true);
    layer->setContentSize({2 * radius, 2 * radius});
    // Positions then refer to the container's anchor point instead of its corner, so setPosition
    // can put that point on _centerPoint.
    layer->setIgnoreAnchorPointForPosition(false);
    addChild(scissor);

    eng::Scheduler* scheduler = eng::Scheduler::getInstance();
    // The two updates start paused on a dial that is not yet running, so they do no work before it
    // is on stage.
    const eng::Timing everyFrame{.paused = !isRunning()};
    scheduler->schedule(this, &QZDial::updateUnroundSpriteAngle, everyFrame);
    scheduler->schedule(this, &QZDial::updateUnMoveSpritePosition, everyFrame);
    return true;
}

bool QZDial::init(const eng::Size& size, const eng::Point& center, float radius, int cells) {
    if (!init(size, center, radius)) {
        return false;
    }
    setCellsNum(cells);
    return true;
}

bool QZDial::init(const eng::Size& size, const eng::Point& center, float radius, int cells,
                  float anticlockwise, float clockwise, float moveAngle) {
    if (!init(size, center, radius, cells)) {
        return false;
    }
    // The limits are kept as whole degrees, cut toward zero: -45.7 becomes -45. Setting
    // _limitEffectiveCell is what makes handleMoveLogic ask isInEffectiveRotation before it turns
    // the container.
    _anticlockwiseRoundAngle = whole(anticlockwise);
    _clockwiseRoundAngle = whole(clockwise);
    _effectiveMoveAngle = moveAngle;
    _limitEffectiveCell = true;
    return true;
}

void QZDial::setContainerNode(eng::Layer* container) {
    if (container == _containerNode.get()) {
        return;
    }
    // Turns left on the old container would still call this dial at their end, though it no longer
    // shows that container.
    if (_containerNode) {
        stopTurns(*_containerNode);
    }
    _containerNode = eng::RefPtr(container);
}

int QZDial::cellAngle() const {
    // Whole degrees, so a count that does not divide 360 loses the rest: 7 cells give 51. No
    // cells, or more than 360, give 0, and callers that divide by the result have to cope with
    // that.
    return narrow(quotientOf(360, _cellsNum));
}

int QZDial::quarterTurns() const {
    // Full quarters in the ranked range: 360 degrees give 4, 180 give 2 and anything below 90
    // gives 0.
    return whole(_pointRange / 90);
}

double QZDial::turnedSteps(const WheelNodeData& wheel) const {
    // How many child steps the wheel has turned, with fractions and sign. A wheel without children
    // or without a span has no usable step, and then the result is 0 rather than a value that is
    // no number.
    const double steps = static_cast<double>(_wheelAngle) / wheel.step;
    return std::isfinite(steps) ? steps : 0;
}

void QZDial::executeScriptFunc(int handler) {
    if (handler <= 0) {
        return;
    }
    // The script may drop the last outside reference to the dial, so this one keeps it alive until
    // the call is over.
    const eng::RefPtr<QZDial> self(this);
    for (const eng::ScriptHandler* own : {&_touchControlHandler, &_pageChangeHandler}) {
        if (own->getId() == handler) {
            QZMap::call(*own, {{"self", this}});
            return;
        }
    }
}

void QZDial::executeWhenPageChangeScriptFunc() {
    const eng::RefPtr<QZDial> self(this);
    // Alignment and dots come before the script call: updateScrollPointStyle moves _pageCounter,
    // which getCurrentPage reads when the dial circulates, so a handler asking for the page gets
    // the one after the turn.
    updateAlign();
    updateScrollPointStyle();
    QZMap::call(_pageChangeHandler, {{"self", this}});
}

void QZDial::setPosition(const eng::Point& position) {
    if (!_scissor) {
        return;
    }
    _scissor->setPosition(position);
    _centerPoint = _scissor->convertToNodeSpace(_centerPoint);
    if (_containerNode) {
        _containerNode->setPosition(_centerPoint);
    }
}

eng::Point QZDial::getTouchLocation(eng::Touch* touch) const {
    if (!touch) {
        return {};
    }
    // The space is that of the container's parent, which does not turn with the container. Angles
    // measured from successive touches would otherwise shift with the very rotation they cause.
    const eng::Node* space = _containerNode && _containerNode->getParent()
                                 ? _containerNode->getParent()
                                 : static_cast<const eng::Node*>(_scissor.get());
    return space ? space->convertToNodeSpace(touch->getLocation()) : touch->getLocation();
}

bool QZDial::isTouchInside(const eng::Point& point) const {
    if (!_scissor) {
        return false;
    }
    // The point is already in the clipping node's own space, so the bounds start at 0, 0 and take
    // just the size from the box.
    const eng::Rect bounds{{0, 0}, _scissor->getBoundingBox().size};
    const float away = distance(_centerPoint, point);
    // Inside means within the clipped area and on the ring. _innerDiameter is compared with the
    // distance from the centre, so it acts as the inner radius; both edges of the ring count as
    // inside.
    return bounds.containsPoint(point) && away >= _innerDiameter && away <= _effectiveRadius;
}

bool QZDial::isTouchInside(eng::Touch* touch) {
    return touch && isTouchInside(getTouchLocation(touch));
}

// Gives the degrees from the previous point to the new one about the centre. With x passed before
// y, atan2 measures from straight up and grows clockwise: from (0, 10) to (10, 0) about (0, 0) is
// 90. The call also overwrites _clockwise, which the wheel windows and rebound read afterwards; an
// angle of 0 counts as not clockwise.
float QZDial::calRotationAngle(const eng::Point& point, const eng::Point& previous) {
    const double now = std::atan2(point.x - _centerPoint.x, point.y - _centerPoint.y);
    const double before = std::atan2(previous.x - _centerPoint.x, previous.y - _centerPoint.y);
    const float angle = degrees(now - before);
    _clockwise = angle > 0;
    return angle;
}

// Expects a rotation already brought into 0 to 360. A negative lower limit splits the allowed
// range in two: limits of -90 and 90 accept 0 to 90 and 270 up to, but not including, 360. With a
// lower limit of 0 or more it is one plain range with both ends included.
bool QZDial::isInEffectiveRotation(float rotation) const {
    const auto low = static_cast<float>(_anticlockwiseRoundAngle);
    const auto high = static_cast<float>(_clockwiseRoundAngle);
    if (_anticlockwiseRoundAngle >= 0) {
        return low <= rotation && rotation <= high;
    }
    if (rotation >= 0 && rotation <= high) {
        return true;
    }
    return low + 360 <= rotation && rotation < 360;
}

void QZDial::addObject(eng::Node* node) {
    // A node that already has a parent is left where it is.
    if (node && !node->getParent() && _containerNode) {
        _containerNode->addChild(node);
    }
}

void QZDial::addObject(eng::Node* node, int tag) {
    if (node) {
        // The tag is set even when the node has a parent and is therefore not added.
        node->setTag(tag);
    }
    addObject(node);
}

eng::Node* QZDial::createUnroundNode() {
    eng::Node* node = eng::Node::create();
    setUnroundNode(node);
    return node;
}

eng::Sprite* QZDial::createUnroundSprite(const std::string& file) {
    eng::Sprite* sprite = eng::Sprite::create(file);
    setUnroundNode(sprite);
    return sprite;
}

eng::Node* QZDial::createUnroundContainer() {
    eng::Node* node = eng::Node::create();
    // The tag makes updateUnroundSpriteAngle turn this node's children upright one by one, while
    // the node itself goes on turning with the container.
    node->setTag(kUnroundContainerTag);
    setUnroundNode(node);
    return node;
}

void QZDial::setUnroundNode(eng::Node* node) {
    if (node) {
        // Being listed does not put the node into the container; adding it there is a separate
        // step, for instance with addObject.
        _unroundNodes.emplace_back(node);
    }
}

eng::Sprite* QZDial::createUnMoveSprite(const std::string& file) {
    eng::Sprite* sprite = eng::Sprite::create(file);
    if (sprite) {
        _unmoveSprites.emplace_back(sprite);
    }
    return sprite;
}

// Records where the sprites stand in the world now. Positions are matched to sprites by index, so
// the list is rebuilt from scratch, in the order of _unmoveSprites.
void QZDial::saveUnMoveSpritePosition() {
    _unmovePositions.clear();
    if (!_containerNode) {
        return;
    }
    for (const auto& sprite : _unmoveSprites) {
        _unmovePositions.push_back(_containerNode->convertToWorldSpace(sprite->getPosition()));
    }
}

void QZDial::updateUnroundSpriteAngle(float) {
    if (!_containerNode) {
        return;
    }
    // Cancels the container's turn: at a rotation of 90 the node gets 270, which together make a
    // full turn, so it looks upright.
    const float upright = 360 - _containerNode->getRotation();
    for (const auto& node : _unroundNodes) {
        if (node->getTag() != kUnroundContainerTag) {
            node->setRotation(upright);
            continue;
        }
        for (const auto& child : node->getChildren()) {
            child->setRotation(upright);
        }
    }
}

// Turns the saved world positions back into the container's space, which changes with its
// rotation, so the sprites seem to stand still while the container moves beneath them.
void QZDial::updateUnMoveSpritePosition(float) {
    if (!_containerNode) {
        return;
    }
    // Sprites created after the last save have no saved position yet and are passed over.
    const std::size_t count = std::min(_unmoveSprites.size(), _unmovePositions.size());
    for (std::size_t index = 0; index < count; ++index) {
        _unmoveSprites[index]->setPosition(_containerNode->convertToNodeSpace(_unmovePositions[index]));
    }
}

// Spreads the node's children evenly over the angles, each in the middle of its share. Angles
// start at the left of the ring and, with y up, grow clockwise over the top. Four children from 0
// to 360 have a step of 90 and stand at 45, 135, 225 and 315, the first at the upper left.
void QZDial::rankChildren(eng::Node* node, float radius, float startAngle, float endAngle,
                          const eng::Size& itemSize) {
    if (!node) {
        return;
    }
    const eng::RefPtr<eng::Node> held(node);
    const bool known =
        std::ranges::any_of(_rankedNodes, [node](const Ranked& ranked) { return ranked.node == node; });
    // Just the first ranking of a node sets _pointRange, on which page counts and quarter turns
    // rest, and starts the page counter again. The dots are left out, as they are no content to
    // page through.
    if (!known && node != _scrollPointNode.get()) {
        _pageCounter = 0;
        _pointRange = endAngle - startAngle;
        _rankedNodes.push_back({held, radius});
    }
    // With no children the step below divides by zero, which does no harm in floats because the
    // loop that uses it does not run.
    const eng::Node::Children children = node->getChildren();
    const auto count = static_cast<float>(children.size());
    const float step = (endAngle - startAngle) / count;
    for (std::size_t index = 0; index < children.size(); ++index) {
        eng::Node& child = *children[index];
        const eng::Size box = child.getBoundingBox().size;
        if (itemSize != eng::Size{} && box != itemSize) {
            // A side that the child does not have keeps its scale.
            if (box.width != 0) {
                child.setScaleX(itemSize.width / box.width);
            }
            if (box.height != 0) {
                child.setScaleY(itemSize.height / box.height);
            }
        }
        const float angle = radians(startAngle + step / 2 + static_cast<float>(index) * step);
        // The middle of the ring is at _effectiveRadius on both axes, since init makes the
        // container twice the radius wide and high.
        child.setPosition(_effectiveRadius - std::cos(angle) * radius,
                          _effectiveRadius + std::sin(angle) * radius);
    }
    if (!children.empty()) {
        updateAlign();
    }
}

// Makes the page dots: it stores both pictures, works out how many dots the allowed rotation
// needs, tags them with cell numbers and ranks them on their own arc. Those tags are how
// updateScrollPointStyle finds a dot later, so they have to stay within the cell count.
void QZDial::setScrollPointStyle(const std::string& unselectedFile, const std::string& selectedFile,
                                 float radius, float startAngle, float endAngle,
                                 const eng::Rect& unselectedRect, const eng::Rect& selectedRect) {
    if (_cellsNum == 0 || !_scissor || !_containerNode) {
        return;
    }
    const eng::RefPtr<QZDial> self(this);
    eng::TextureCache* textures = eng::TextureCache::getInstance();
    eng::SpriteFrameCache* frames = eng::SpriteFrameCache::getInstance();
    if (eng::SpriteFrame* frame =
            eng::SpriteFrame::createWithTexture(textures->addImage(selectedFile), selectedRect)) {
        frames->addSpriteFrame(frame, kSelectedFrame);
    }
    if (eng::SpriteFrame* frame =
            eng::SpriteFrame::createWithTexture(textures->addImage(unselectedFile), unselectedRect)) {
        frames->addSpriteFrame(frame, kUnselectedFrame);
    }

    const int cell = cellAngle();
    const eng::Size scissorSize = _scissor->getContentSize();
    const double views = (static_cast<double>(_viewSize.height) / scissorSize.height) *
                         (static_cast<double>(_viewSize.width) / scissorSize.width);
    // One dot for each cell between the two limits, plus the share of the view that the clipping
    // node covers. Limits of 0 and 330 with 30-degree cells give 11, and an unchanged clipping
    // node adds 1, so 12 dots.
    const auto span = static_cast<std::int64_t>(_clockwiseRoundAngle) - _anticlockwiseRoundAngle;
    const double counted = static_cast<double>(quotientOf(span, cell)) + (std::isfinite(views) ? views : 0);
    const int count = std::clamp(whole(counted), 0, kMostDots);

    eng::Node* dots = eng::Node::create();
    _scissor->addChild(dots);
    dots->setPosition(_containerNode->getBoundingBox().origin);

    const float angle = calRotationAngle(_containerNode->getPosition(),
                                         _scissor->convertToNodeSpace(_scissor->getPosition()));
    // Within an int, so that the steps below stay within the 64 bits.
    std::int64_t dot = whole(
        (static_cast<double>(_containerNode->getRotation()) - _clockwiseRoundAngle - cell - angle) / cell);
    // A start before cell 0 counts back from the end: -2 with 12 cells becomes 10.
    if (dot < 0) {
        dot += _cellsNum;
    }
    const std::int64_t shown = quotientOf(whole<std::int64_t>(360 - angle), cell);
    for (int made = 0; made < count; ++made) {
        if (eng::Sprite* sprite = eng::Sprite::create(unselectedFile)) {
            dots->addChild(sprite);
            if (dot == shown) {
                _selectedPoint = narrow(dot);
                showFrame(sprite, kSelectedFrame);
            }
            sprite->setTag(narrow(dot));
        }
        _pointBase = _selectedPoint;
        ++dot;
        // Tags wrap here, so a row of dots starting at cell 10 of 12 runs 10, 11, 0, 1.
        if (dot == _cellsNum) {
            dot -= _cellsNum;
        }
    }
    // Has to come before the ranking: rankChildren recognises the dots by _scrollPointNode, and
    // would otherwise list them as content and take their arc as _pointRange.
    setScrollPointNode(dots);
    rankChildren(dots, radius, startAngle, endAngle, {});
}

// Works out which cell is at the reading point and moves the selected picture to its dot. The
// reading point is fixed on the dial but is expressed in the container's space, so it circles the
// centre as the container turns, and its angle from the container's top gives the cell.
void QZDial::updateScrollPointStyle(float) {
    if (_cellsNum == 0 || !_scrollPointNode || !_scissor || !_containerNode) {
        return;
    }
    const eng::RefPtr<QZDial> self(this);
    const eng::Point reading =
        _containerNode->convertToNodeSpace(convertToWorldSpace(_scissor->getPosition()));
    const eng::Point centre = _containerNode->convertToNodeSpace(_scissor->convertToWorldSpace(_centerPoint));
    // The container is twice the radius high, so this point is one radius above the centre. That
    // makes _effectiveRadius the third side of the triangle in the cosine below.
    const eng::Point top{centre.x, centre.y + _containerNode->getContentSize().height / 2};
    const double toTop = distance(reading, top);
    const double toCentre = distance(reading, centre);
    const double radius = _effectiveRadius;
    // The cosine by the law of cosines; rounding can take it past 1, and a reading point at the centre
    // makes it no number at all.
    const double cosine = (radius * radius + toCentre * toCentre - toTop * toTop) / (radius * 2 * toCentre);
    double angle = std::isfinite(cosine) ? degrees(std::acos(std::clamp(cosine, -1.0, 1.0))) : 0;
    // An arc cosine covers just 0 to 180, so a point left of the centre is mirrored: 90 on the
    // left becomes 270, which is cell 9 with cells of 30 degrees.
    if (reading.x < centre.x && reading.y != centre.y) {
        angle = 360 - angle;
    }
    const int cell = cellAngle();
    const std::int64_t index = whole<std::int64_t>(angle / cell);
    const int quarters = quarterTurns();
    // The counter wraps at a multiple of the quarters it is later divided by: 4 for two quarters,
    // 12 for one, three or four. A wrap therefore leaves its remainder by the quarters as it was.
    const int pages = quarters == 2 ? 4 : 12;
    // Kept because the counter changes on the next line, while a circulating dial needs the old
    // value to find the dot to clear.
    const int before = _pageCounter;
    // Adds the cells passed since the last selection. The cell count in the sum covers a step back
    // over 0: with 12 cells, a counter of 0, index 11 and selected cell 0 make 23, whose remainder
    // by 12 is 11.
    _pageCounter = narrow(remainderOf(
        remainderOf(std::int64_t{_cellsNum} + _pageCounter + index - _selectedPoint, _cellsNum) + pages,
        pages));

    // A circulating dial has dots for its pages, counted from _pointBase; otherwise the cell index
    // is itself the tag.
    const std::int64_t wanted =
        _circulation ? remainderOf(remainderOf(_pageCounter, quarters) + _pointBase, _cellsNum) : index;
    eng::Sprite* next = dotTagged(*_scrollPointNode, wanted);
    // Nothing to change when the dot is missing or already shows the selected picture; the old dot
    // then keeps its picture too.
    if (!next || shows(*next, cachedFrame(kSelectedFrame))) {
        return;
    }
    showFrame(next, kSelectedFrame);
    const std::int64_t last =
        _circulation ? remainderOf(remainderOf(before, quarters) + _pointBase, _cellsNum) : _selectedPoint;
    if (eng::Sprite* previous = dotTagged(*_scrollPointNode, last)) {
        showFrame(previous, kUnselectedFrame);
    }
    _selectedPoint = narrow(index);
}

// Works only while the whole degrees of the rotation are a multiple of 90. Children of a ranked
// node that lie below the centre and at or beyond the right edge are carried over the part of the
// ring that the range leaves free. A range of 270 moves them by 90 degrees; a range of 360 moves
// them by 0, so they stay.
void QZDial::updateAlign() {
    if (!_containerNode || !_scissor || remainderOf(whole(_containerNode->getRotation()), 90) != 0) {
        return;
    }
    const eng::RefPtr<QZDial> self(this);
    // Nodes and children are walked as copies, so the loops do not depend on the lists staying
    // unchanged.
    const std::vector<Ranked> ranked = _rankedNodes;
    for (const Ranked& entry : ranked) {
        const eng::Node::Children children = entry.node->getChildren();
        const float turn = radians(360 - _pointRange);
        const float edge = _scissor->getPosition().x + _scissor->getContentSize().width * 0.5F;
        const float centreY = _scissor->convertToWorldSpace(_centerPoint).y;
        if (children.empty()) {
            eng::log("不能转啊");
            return;
        }
        // The places are taken for the whole node first, because the direction depends on where
        // the other children are and moving one must not affect the test of the next.
        std::vector<eng::Point> anchors;
        bool low = false;
        bool high = false;
        for (const auto& child : children) {
            const eng::Point anchor = child->convertToWorldSpace(child->getAnchorPoint());
            anchors.push_back(anchor);
            const bool below = centreY > anchor.y;
            low = low || (below && edge > anchor.x);
            high = high || (!below && edge > anchor.x);
        }
        if (!high) {
            eng::log("不能转啊");
            return;
        }
        // The hidden children go one way when some child is visible below the centre, and the
        // opposite way when none is.
        const float by = low ? turn : -turn;
        const eng::Point middle{_effectiveRadius, _effectiveRadius};
        for (std::size_t index = 0; index < children.size(); ++index) {
            if (centreY > anchors[index].y && anchors[index].x >= edge) {
                children[index]->setPosition(rotateVorlin(middle, by, children[index]->getPosition()));
            }
        }
    }
    updateScrollPointStyle();
}

// Undoes the rotation that setCurrentPage gives. With 12 cells of 30 degrees, a rotation of 330 is
// 12 - 11 = page 1, and a rotation of 0 gives 12, which wraps to page 0. A circulating dial goes
// by its counter instead.
int QZDial::getCurrentPage() const {
    if (_cellsNum == 0) {
        return 0;
    }
    if (_circulation) {
        return narrow(remainderOf(_pageCounter, quarterTurns()));
    }
    const float rotation = _containerNode ? _containerNode->getRotation() : 0;
    const double turned = static_cast<double>(_cellsNum) - rotation / static_cast<double>(cellAngle());
    return narrow(remainderOf(whole<std::int64_t>(turned), _cellsNum));
}

void QZDial::turnTo(float rotation, bool notify) {
    if (!_containerNode) {
        return;
    }
    eng::FiniteTimeActions steps;
    steps.emplace_back(eng::RotateTo::create(kTurnSeconds, rotation));
    if (notify) {
        // The dial stops its turns when it goes, so the pointer outlives the call.
        steps.emplace_back(eng::CallFunc::create([this](eng::Node*) { executeWhenPageChangeScriptFunc(); }));
    }
    eng::Action* turn = eng::Sequence::create(std::move(steps));
    // The tag belongs on the sequence, since that is the action the container runs and the one
    // stopTurns looks for.
    turn->setTag(kTurnTag);
    _containerNode->runAction(turn);
}

void QZDial::setCurrentPage(int page, bool animated) {
    const int cell = cellAngle();
    const double pages = static_cast<double>(_pointRange) / cell;
    // Pages run from 0 up to the number of cells in the ranked range. A dial with nothing ranked
    // has a range of 0 and so accepts no page.
    if (page < 0 || _cellsNum == 0 || !_containerNode || page >= (std::isfinite(pages) ? pages : 0)) {
        return;
    }
    const eng::RefPtr<QZDial> self(this);
    updateAlign();
    float target = 0;
    if (!_circulation) {
        // Later pages mean smaller rotations: page 1 of 12 cells is (12 - 1) * 30 = 330.
        target = static_cast<float>((std::int64_t{_cellsNum} - page) * cell);
    } else {
        const int current = getCurrentPage();
        if (page == current) {
            return;
        }
        const int quarters = quarterTurns();
        // The quarters in the sum keep a step back from going negative. With three pages, 0 to 1
        // is step 1 and turns by -90, while 0 to 2 is step 2, one page back, and turns by +90.
        // Other steps keep the rotation.
        const std::int64_t step = remainderOf(std::int64_t{page} - current + quarters, quarters);
        const float rotation = _containerNode->getRotation();
        target = step == 1 ? rotation - 90 : step == 2 ? rotation + 90 : rotation;
    }
    if (animated) {
        // The page change is reported when the turn ends, not here; without animation it is
        // reported before the call returns.
        turnTo(target, true);
        return;
    }
    _containerNode->setRotation(target);
    if (!_circulation) {
        updateScrollPointStyle();
    }
    executeWhenPageChangeScriptFunc();
}

// Picks the stop for a finished drag and starts the turn to it. A wheel goes by the length and
// direction of the drag, otherwise the nearer cell border wins. It relies on _clockwise from the
// last move and, for a wheel, on _moveAngle, so settleDrag may clear that angle only afterwards.
void QZDial::rebound() {
    if (!_containerNode) {
        return;
    }
    const eng::RefPtr<QZDial> self(this);
    if (_wheelMode) {
        // In doubles: a tiny rebound angle makes steps beyond every integer.
        double base = truncated(static_cast<double>(_wheelAngle) / _reboundAngle);
        // Truncation goes toward zero, so an angle such as -30 needs one less to reach the stop
        // below it: -1, which is -90 with a rebound angle of 90.
        if (_wheelAngle < 0) {
            --base;
        }
        const float moved = _moveAngle;
        const bool small = std::abs(truncated(moved)) <= kSmallDrag;
        const bool far = moved - _effectiveMoveAngle >= kWheelStepBias;
        // Far drags go on and small ones fall back. Take a wheel at 0, stops of 90 and an
        // effective angle of 10. Clockwise by 40 is far, so base 0 becomes 1 and it stops at 90;
        // by 15 it returns to 0. Anticlockwise by 40 stays at base -1 and stops at -90; by 15 it
        // is small, so -1 becomes 0 and it returns.
        const bool onward = (!far && !_clockwise && small) || (far && (small || _clockwise));
        const double step = onward ? base + 1 : base;
        _wheelAngle = whole<std::int64_t>(step * _reboundAngle);
        // _wheelAngle keeps counting over several turns for the sake of the window, but the
        // container just needs the part within one turn.
        turnTo(static_cast<float>(remainderOf(_wheelAngle, 360)), false);
        // Repeated over about the length of the turn, because a run of updateDial slides a wheel
        // by one position at most.
        eng::Scheduler::getInstance()->schedule(this, &QZDial::updateDial,
                                                eng::Timing{.interval = 0.1F, .repeats = 3, .delay = 0});
        updateScrollPointStyle();
        return;
    }
    const int cell = cellAngle();
    // Half a cell in whole degrees, as the snap has always measured it.
    const auto half = static_cast<float>(cell / 2); // NOLINT(bugprone-integer-division)
    const float rotation = _containerNode->getRotation();
    const auto lower = static_cast<float>(truncated(rotation / static_cast<float>(cell)) * cell);
    const float upper = lower + static_cast<float>(cell);
    float target = 0;
    bool notify = false;
    // With cells of 30 degrees, 50 lies 10 below 60 and turns on to 60, while 35 lies 5 above 30
    // and turns back to 30. Halfway between, the direction of the drag decides. A change is
    // reported only if the drag was going toward the chosen border, or at the halfway point if it
    // was not clockwise.
    if (upper - rotation < half) {
        target = upper;
        notify = _clockwise;
    } else if (rotation - lower < half) {
        target = lower;
        notify = !_clockwise;
    } else if (_clockwise) {
        target = lower;
    } else {
        target = upper;
        notify = true;
    }
    if (!_circulation) {
        notify = notify && (_clockwise ? static_cast<float>(remainderOf(whole(rotation), 360)) != half
                                       : rotation > _pointRange - static_cast<float>(cell));
    }
    turnTo(target, notify);
    updateScrollPointStyle();
}

void QZDial::setContainerWheel(eng::Node* node, bool on) {
    // One switch for the whole dial, so the latest call decides how drags and rebounds work for
    // the other wheels as well.
    _wheelMode = on;
    WheelNodeData wheel;
    wheel.node = eng::RefPtr(node);
    _wheels.push_back(std::move(wheel));
}

eng::Node* QZDial::createWheelContainer() {
    eng::Node* node = eng::Node::create();
    setContainerWheel(node, true);
    return node;
}

eng::Node* QZDial::childAt(const WheelNodeData& wheel, std::int64_t position) {
    if (!wheel.node || wheel.node->getChildrenCount() == 0) {
        return nullptr;
    }
    const std::int64_t count = wheel.node->getChildrenCount();
    // Positions run on endlessly in both directions over the same children. The added count turns
    // a negative remainder into an index: with 5 children, position -1 is child 4.
    return wheel.node->getChildren()[static_cast<std::size_t>(((position % count) + count) % count)].get();
}

// Sets up the window of positions first to last and places the children in it. first may be
// negative: with 8 children, -1 to 4 places children 0 to 4, hides 5 to 7, and then places child 7
// one step before child 0 and shows it again.
void QZDial::rankWheelChildren(eng::Node* node, float radius, float startAngle, float endAngle, int first,
                               int last) {
    if (!node) {
        return;
    }
    auto found =
        std::ranges::find_if(_wheels, [node](const WheelNodeData& wheel) { return wheel.node == node; });
    if (found == _wheels.end()) {
        setContainerWheel(node, true);
        // Searched anew, because the list has grown and the earlier iterator is no longer valid;
        // the new entry is the last one.
        found = _wheels.end() - 1;
    }
    WheelNodeData& wheel = *found;
    wheel.first = first;
    wheel.last = last;
    wheel.margin = 1;
    wheel.radius = radius;
    wheel.startAngle = startAngle;
    wheel.span = endAngle - startAngle;
    wheel.step = wheel.span / static_cast<float>(node->getChildrenCount());
    const WheelNodeData placed = wheel;
    const eng::Node::Children children = node->getChildren();
    for (std::size_t index = 0; index < children.size(); ++index) {
        const auto position = static_cast<std::int64_t>(index);
        if (first <= position && position <= last) {
            rankWheelChildByIndex(placed, static_cast<int>(position));
        } else {
            children[index]->setVisible(false);
        }
    }
    // Positions further back than the child count show the same children again, and the nearest one
    // to 0 places each of them last: only those are placed.
    const auto count = static_cast<std::int64_t>(children.size());
    for (std::int64_t position = std::max<std::int64_t>(first, -count); position < 0; ++position) {
        rankWheelChildByIndex(placed, static_cast<int>(position));
        if (eng::Node* shown = childAt(placed, position)) {
            shown->setVisible(true);
        }
    }
}

void QZDial::rankWheelChildByIndex(const WheelNodeData& wheel, int position) {
    eng::Node* child = childAt(wheel, position);
    if (!child) {
        return;
    }
    // The same layout as in rankChildren, except that the position may be negative or past the
    // child count, and the angle then runs on beyond the range.
    const float angle =
        radians(wheel.startAngle + wheel.step / 2 + static_cast<float>(position) * wheel.step);
    child->setPosition(_effectiveRadius - std::cos(angle) * wheel.radius,
                       _effectiveRadius + std::sin(angle) * wheel.radius);
}

// Moves the window by one position, down for clockwise and up otherwise. The leaving child is
// hidden before the entering one is shown: in a window as wide as the child count they are the
// same child, which must end up visible at its new place.
void QZDial::slide(WheelNodeData& wheel, bool clockwise) {
    constexpr int kLeast = std::numeric_limits<int>::min();
    constexpr int kMost = std::numeric_limits<int>::max();
    if (clockwise) {
        // At the ends of an int the window stays put, since one more step would overflow.
        if (wheel.first == kLeast || wheel.last == kLeast) {
            return;
        }
        if (eng::Node* hidden = childAt(wheel, wheel.last)) {
            hidden->setVisible(false);
        }
        --wheel.first;
        --wheel.last;
        rankWheelChildByIndex(wheel, wheel.first);
        if (eng::Node* shown = childAt(wheel, wheel.first)) {
            shown->setVisible(true);
        }
        return;
    }
    if (wheel.first == kMost || wheel.last == kMost) {
        return;
    }
    if (eng::Node* hidden = childAt(wheel, wheel.first)) {
        hidden->setVisible(false);
    }
    ++wheel.first;
    ++wheel.last;
    rankWheelChildByIndex(wheel, wheel.last);
    if (eng::Node* shown = childAt(wheel, wheel.last)) {
        shown->setVisible(true);
    }
}

// Lets the windows catch up with _wheelAngle outside of moves. With first at 0 the edge is -1, so
// a clockwise wheel at 0 steps slides once; first is then -1, its edge is 0, and the next run
// leaves it alone.
void QZDial::updateDial(float) {
    const eng::RefPtr<QZDial> self(this);
    for (WheelNodeData& wheel : _wheels) {
        const double turned = turnedSteps(wheel);
        const double edge = -static_cast<double>(wheel.first) - 1;
        if (_clockwise && edge < turned) {
            slide(wheel, true);
        } else if (!_clockwise && turned < edge) {
            slide(wheel, false);
        }
    }
}

void QZDial::handlePressLogic(eng::Touch* touch) {
    if (!touch) {
        return;
    }
    const eng::RefPtr<QZDial> self(this);
    _previousPoint = getTouchLocation(touch);
    if (_circulation) {
        updateAlign();
    }
    // Taken again at each press, but just for a dial that has saved positions before; without an
    // earlier save the sprites simply turn with the container.
    if (!_unmovePositions.empty()) {
        saveUnMoveSpritePosition();
    }
    _moveAngle = 0;
    eng::Scheduler::getInstance()->schedule(this, &QZDial::updateDial,
                                            eng::Timing{.interval = 0, .repeats = 3});
    updateScrollPointStyle();
}

void QZDial::handleMoveLogic(eng::Touch* touch) {
    if (!touch || !_containerNode) {
        return;
    }
    const eng::RefPtr<QZDial> self(this);
    const eng::Point location = getTouchLocation(touch);
    // Leaving the ring ends the drag at once, as if the finger had been lifted.
    if (!isTouchInside(location)) {
        onTouchEnded(touch, nullptr);
        return;
    }
    _moved = true;
    const float delta = calRotationAngle(location, _previousPoint);
    // Adds whole degrees without their sign, so going back and forth also adds up, while a move of
    // less than one degree adds nothing.
    _moveAngle += static_cast<float>(std::abs(truncated(delta)));
    // Until the threshold is reached the container rests and _previousPoint stays where it was.
    // The first move that counts is therefore measured from the press, and the container catches
    // up with the finger.
    if (_moveAngle < _effectiveMoveAngle) {
        _moved = false;
        return;
    }
    float rotation = delta + _containerNode->getRotation();
    if (_wheelMode) {
        _wheelAngle = whole<std::int64_t>(static_cast<double>(delta) + static_cast<double>(_wheelAngle));
        for (WheelNodeData& wheel : _wheels) {
            const double turned = turnedSteps(wheel);
            // With a margin of 1 and first at 0, the window slides down once the wheel is past 0
            // steps clockwise, and up once it is below -2. The gap between the two keeps small
            // changes of direction from sliding it back and forth.
            if (_clockwise && 1.0 - wheel.first - wheel.margin < turned) {
                slide(wheel, true);
            } else if (!_clockwise && turned < -static_cast<double>(wheel.first) - 1 - wheel.margin) {
                slide(wheel, false);
            }
        }
    }
    updateScrollPointStyle();
    // One correction is enough, because a single move is less than a full turn.
    // isInEffectiveRotation depends on the range it gives.
    if (rotation < 0) {
        rotation += 360;
    } else if (rotation >= 360) {
        rotation -= 360;
    }
    // A turn beyond the limits is dropped together with its point, so the next move is measured
    // from the last accepted one and the container does not drift away from the finger.
    if (!_limitEffectiveCell || _circulation || isInEffectiveRotation(rotation)) {
        _containerNode->setRotation(rotation);
        _previousPoint = location;
    }
}

void QZDial::handleReleaseLogic(eng::Touch*) {
    const eng::RefPtr<QZDial> self(this);
    // The script is called before the snap and so finds the rotation the finger left.
    QZMap::call(_touchControlHandler, {{"self", this}});
    settleDrag();
    updateScrollPointStyle();
}

void QZDial::settleDrag() {
    if (_moved) {
        // Cleared before the rebound, so a drag snaps once: after it ended by leaving the ring,
        // lifting the finger comes through here again and finds nothing to settle.
        _moved = false;
        if (_wheelMode) {
            // Wheels stop at quarter turns after a drag.
            _reboundAngle = 90;
        }
        rebound();
    }
    _moveAngle = 0;
}

void QZDial::onExit() {
    // The dispatcher hands a node that is not running no more phases: a drag ends here. Its snap waits
    // with the container's actions until the dial is back.
    settleDrag();
    QZUIComponent::onExit();
}

void QZDial::interceptTouchEvent(int phase, QZUIComponent* component, eng::Touch* touch) {
    if (!touch || !component) {
        return;
    }
    switch (phase) {
    case 0:
        handlePressLogic(touch);
        break;
    case 1:
        // A child's touch turns the dial only after it has moved further than the threshold from
        // its start, so a slightly unsteady tap on a child does not drag the ring.
        if (distance(component->getTouchStartPos(), touch->getLocation()) > _dragThreshold) {
            handleMoveLogic(touch);
        }
        break;
    case 2:
        handleReleaseLogic(touch);
        break;
    default:
        break;
    }
}

void QZDial::checkChildInfo(int type, eng::Node* child, eng::Touch* touch) {
    if (auto* component = dynamic_cast<QZUIComponent*>(child)) {
        const eng::RefPtr<QZDial> self(this);
        interceptTouchEvent(type, component, touch);
    }
}

bool QZDial::onTouchBegan(eng::Touch* touch, eng::EventTouch*) {
    if (!touch || checkTouchInScrollView(this, touch) == 2 || !isTouchInside(touch)) {
        return false;
    }
    handlePressLogic(touch);
    return true;
}

void QZDial::onTouchMoved(eng::Touch* touch, eng::EventTouch*) {
    handleMoveLogic(touch);
}

void QZDial::onTouchEnded(eng::Touch* touch, eng::EventTouch*) {
    handleReleaseLogic(touch);
}
