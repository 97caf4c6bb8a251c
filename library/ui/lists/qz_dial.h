#pragma once

#include "engine/controls/layer.h"
#include "engine/scene/sprite.h"
#include "ui/core/qz_ui_component.h"
#include "ui/lists/qz_scissor.h"

#include <cstdint>
#include <string>
#include <vector>

// One wheel: a node whose children fill a window of positions, first to last, on an arc of the disc.
// The window slides as the disc turns, so that a fixed set of children shows an endless list.
struct WheelNodeData {
    // Retained, so that a record never points at a node that is gone.
    eng::RefPtr<eng::Node> node;
    // From the circle's centre.
    float radius = 0;
    // Degrees.
    float startAngle = 0;
    // Degrees per position: the span over the child count.
    float step = 0;
    float span = 0;
    int first = 0;
    int last = 0;
    // Widens the window's test while a finger drags.
    int margin = 0;
};

// A rotary control: a disc, the container layer, turning under the finger inside a clip of the view size,
// snapped to whole cells of 360 / cellsNum degrees (whole degrees), with a ring of page dots shown
// through the sprite frames "selected_point" and "unselected_point", which are global. Two handlers, each
// called with {self}: touch control, at the end of every gesture, and page change. Around it: arcs of
// children (rankChildren), wheels, nodes kept upright while the disc turns, sprites kept in place on the
// screen, and drags taken over from components on the disc. Main thread.
//
// The disc's circle has its centre at (R, R) in the container's space, R being effectiveRadius.
// Integers truncate toward zero, a remainder keeps the dividend's sign, a quotient by zero is 0 and a
// remainder by zero the dividend; a number that is not finite becomes 0 where it turns into an integer,
// and other numbers are clamped to the integer's range. calRotationAngle does not wrap across 180
// degrees: a step across the ray straight below the centre counts as nearly a whole turn, which the
// scripts of existing dials allow for.
class QZDial : public QZUIComponent {
public:
    // The tag of an unround node whose children, not itself, are kept upright.
    static constexpr int kUnroundContainerTag = 555;

    QZDial() = default;
    ~QZDial() override;
    // One cell, no radius.
    static QZDial* create(const eng::Size& size);
    // No cells.
    static QZDial* create(const eng::Size& size, const eng::Point& center, float radius);
    static QZDial* create(const eng::Size& size, const eng::Point& center, float radius, int cells);
    static QZDial* create(const eng::Size& size, const eng::Point& center, float radius, int cells,
                          float anticlockwise, float clockwise, float moveAngle = 0);

    bool init() override { return QZUIComponent::init(); }
    // The clip of the size, holding the container of 2R x 2R, whose position is its middle; touch on;
    // the frame updates of the unround nodes and unmove sprites scheduled. The centre is in the clip's
    // space.
    bool init(const eng::Size& size, const eng::Point& center, float radius);
    virtual bool init(const eng::Size& size, const eng::Point& center, float radius, int cells);
    // The round angles are truncated to whole degrees, and rotation is confined to them.
    virtual bool init(const eng::Size& size, const eng::Point& center, float radius, int cells,
                      float anticlockwise, float clockwise, float moveAngle);

    virtual void registerTouchControlScriptFunc(eng::ScriptHandler handler) {
        _touchControlHandler = std::move(handler);
    }
    void unregisterTouchControlScriptFunc() { _touchControlHandler = eng::ScriptHandler(); }
    void registerPageChangeScriptFunc(eng::ScriptHandler handler) { _pageChangeHandler = std::move(handler); }
    void unregisterPageChangeScriptFunc() { _pageChangeHandler = eng::ScriptHandler(); }
    // Calls the dial's handler of that id with {self}. An id that is neither of its two runs nothing.
    void executeScriptFunc(int handler);
    // Realigns, updates the dots, then calls the page-change handler.
    void executeWhenPageChangeScriptFunc();

    // Both retain the new node before the old one goes; neither moves a node.
    virtual QZScissor* getScissor() const { return _scissor.get(); }
    virtual void setScissor(QZScissor* scissor) { _scissor = eng::RefPtr(scissor); }
    virtual eng::Layer* getContainerNode() const { return _containerNode.get(); }
    virtual void setContainerNode(eng::Layer* container);
    virtual eng::Point getCenterPoint() const { return _centerPoint; }
    virtual void setCenterPoint(const eng::Point& center) { _centerPoint = center; }
    virtual eng::Size getViewSize() const { return _viewSize; }
    virtual void setViewSize(const eng::Size& size) { _viewSize = size; }
    virtual float getEffectiveRadius() const { return _effectiveRadius; }
    virtual void setEffectiveRadius(float radius) { _effectiveRadius = radius; }
    virtual eng::Point getPreviousPoint() const { return _previousPoint; }
    virtual void setPreviousPoint(const eng::Point& point) { _previousPoint = point; }
    virtual int getCellsNum() const { return _cellsNum; }
    virtual void setCellsNum(int cells) { _cellsNum = cells; }
    virtual int getAnticlockwiseEffectiveRoundAngle() const { return _anticlockwiseRoundAngle; }
    virtual void setAnticlockwiseEffectiveRoundAngle(int degrees) { _anticlockwiseRoundAngle = degrees; }
    virtual int getClockwiseEffectiveRoundAngle() const { return _clockwiseRoundAngle; }
    virtual void setClockwiseEffectiveRoundAngle(int degrees) { _clockwiseRoundAngle = degrees; }
    virtual float getEffectiveMoveAngle() const { return _effectiveMoveAngle; }
    virtual void setEffectiveMoveAngle(float degrees) { _effectiveMoveAngle = degrees; }
    // Retained.
    virtual eng::Node* getScrollPointNode() const { return _scrollPointNode.get(); }
    virtual void setScrollPointNode(eng::Node* node) { _scrollPointNode = eng::RefPtr(node); }

    void setReboundAngle(float degrees) { _reboundAngle = degrees; }
    void setInnerDiameter(float distance) { _innerDiameter = distance; }
    bool isCirculation() const { return _circulation; }
    void setIsCirculation(bool circulation) { _circulation = circulation; }
    void setIsLimitEffectiveCell(bool limit) { _limitEffectiveCell = limit; }
    void changeDisableTouch() {}

    // Moves the clip, not the dial: the centre follows into the clip's new space, and the container to it.
    using QZUIComponent::setPosition;
    void setPosition(const eng::Point& position) override;
    // The touch in the clip's space.
    eng::Point getTouchLocation(eng::Touch* touch) const;
    // A point of the clip's space within its bounds and between the inner diameter and the radius from
    // the centre, both included.
    bool isTouchInside(const eng::Point& point) const;
    bool isTouchInside(eng::Touch* touch) override;
    // Degrees from the previous point to the point about the centre, clockwise positive; sets clockwise.
    float calRotationAngle(const eng::Point& point, const eng::Point& previous);
    bool isInEffectiveRotation(float rotation) const;

    // Onto the disc.
    void addObject(eng::Node* node);
    void addObject(eng::Node* node, int tag);
    // Each is kept (retained) among the unround nodes and given no parent. Null for a missing image.
    eng::Node* createUnroundNode();
    eng::Sprite* createUnroundSprite(const std::string& file);
    eng::Node* createUnroundContainer();
    void setUnroundNode(eng::Node* node);
    eng::Sprite* createUnMoveSprite(const std::string& file);
    // Records where on the screen each unmove sprite lies now.
    void saveUnMoveSpritePosition();
    void updateUnroundSpriteAngle(float);
    void updateUnMoveSpritePosition(float);

    // The node's children on an arc of that radius from start to end degrees, 0 at the circle's left and
    // growing clockwise through its top, each scaled to the item size unless it is zero.
    void rankChildren(eng::Node* node, float radius, float startAngle, float endAngle,
                      const eng::Size& itemSize);
    // Dots for the span of the round angles, on an arc as rankChildren lays it.
    void setScrollPointStyle(const std::string& unselectedFile, const std::string& selectedFile, float radius,
                             float startAngle, float endAngle, const eng::Rect& unselectedRect,
                             const eng::Rect& selectedRect);
    // Selects the dot of the page that the reading point (the clip's position) shows.
    void updateScrollPointStyle(float = 0);
    // At a quarter turn, moves the children of ranked arcs around the disc; then updates the dots.
    void updateAlign();

    // From 0.
    int getCurrentPage() const;
    void setCurrentPage(int page, bool animated);
    // Snaps the disc to a cell, or in wheel mode to a multiple of the rebound angle.
    void rebound();

    // Turns wheel mode on or off, and adds a record for the node.
    void setContainerWheel(eng::Node* node, bool on);
    // A node with a wheel record; the caller gives it a parent.
    eng::Node* createWheelContainer();
    void rankWheelChildren(eng::Node* node, float radius, float startAngle, float endAngle, int first,
                           int last);
    // Places the child that a position shows: positions count round the children, backwards from the last
    // one below 0.
    void rankWheelChildByIndex(const WheelNodeData& wheel, int position);
    // Slides each wheel's window by a position where the wheel angle has passed its edge.
    void updateDial(float);

    void handlePressLogic(eng::Touch* touch);
    void handleMoveLogic(eng::Touch* touch);
    void handleReleaseLogic(eng::Touch* touch);
    // Phase 0 presses, 1 moves once the finger is more than the drag threshold from the component's
    // start, 2 releases.
    void interceptTouchEvent(int phase, QZUIComponent* component, eng::Touch* touch);
    // Reports from components are intercepted, and go no further.
    void checkChildInfo(int type, eng::Node* child, eng::Touch* touch) override;

    // No tap rule, no recorded positions, no reports to the ancestors.
    bool onTouchBegan(eng::Touch* touch, eng::EventTouch* event) override;
    void onTouchMoved(eng::Touch* touch, eng::EventTouch* event) override;
    void onTouchEnded(eng::Touch* touch, eng::EventTouch* event) override;
    // A drag held when the dial leaves the stage ends there with the snap of its release, and no
    // touch-control handler: the disc turns onto its cell once the dial is back.
    void onExit() override;

    // For tests: the records of the wheels and the angle accumulated in wheel mode.
    const std::vector<WheelNodeData>& getWheels() const { return _wheels; }
    std::int64_t getWheelAngle() const { return _wheelAngle; }
    bool isClockwise() const { return _clockwise; }

private:
    struct Ranked {
        eng::RefPtr<eng::Node> node;
        float radius;
    };

    int cellAngle() const;
    // The quarter turns of the arc, truncated.
    int quarterTurns() const;
    // W: the wheel angle in steps of the wheel; 0 for a wheel without a step.
    double turnedSteps(const WheelNodeData& wheel) const;
    // The child that a position of the wheel shows, or null.
    static eng::Node* childAt(const WheelNodeData& wheel, std::int64_t position);
    // Slides the window one position back (clockwise) or on.
    void slide(WheelNodeData& wheel, bool clockwise);
    // Turns the container to the rotation in 0.3 s, then calls the page-change step if asked.
    void turnTo(float rotation, bool notify);
    // The end of a gesture but for its handler: a drag that turned the disc snaps.
    void settleDrag();

    eng::RefPtr<QZScissor> _scissor;
    eng::RefPtr<eng::Layer> _containerNode;
    eng::Point _centerPoint;
    eng::Size _viewSize;
    float _effectiveRadius = 0;
    eng::Point _previousPoint;
    int _cellsNum = 0;
    int _anticlockwiseRoundAngle = 0;
    int _clockwiseRoundAngle = 0;
    float _effectiveMoveAngle = 0;
    eng::RefPtr<eng::Node> _scrollPointNode;
    bool _wheelMode = false;
    std::int64_t _wheelAngle = 0;
    float _reboundAngle = 0;
    eng::ScriptHandler _touchControlHandler;
    eng::ScriptHandler _pageChangeHandler;
    bool _clockwise = true;
    std::vector<eng::RefPtr<eng::Node>> _unroundNodes;
    bool _limitEffectiveCell = false;
    float _moveAngle = 0;
    int _selectedPoint = 0;
    int _pageCounter = 0;
    int _pointBase = 0;
    std::vector<eng::RefPtr<eng::Sprite>> _unmoveSprites;
    std::vector<eng::Point> _unmovePositions;
    bool _moved = false;
    float _pointRange = 0;
    std::vector<WheelNodeData> _wheels;
    float _innerDiameter = 0;
    std::vector<Ranked> _rankedNodes;
    bool _circulation = true;
    float _dragThreshold = 5;
};

// p turned about the centre by the angle in radians, counter-clockwise for a positive one.
eng::Point rotateVorlin(const eng::Point& center, float angle, const eng::Point& point);
