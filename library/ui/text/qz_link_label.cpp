/*
 * Keeps one text label per control state and shows one at a time, so a press changes the look by
 * switching children. The state is set first, then needsLayout hides the label held in _label,
 * picks the one for getState() and takes over its size. The touch methods follow a press from its
 * start to its end, cancellation or exit, and put the state back to kNormal before the tap handler
 * runs. While _locked is set they return before changing it themselves.
 */
#include "ui/text/qz_link_label.h"

#include "engine-patches/qz_map.h"
#include "engine/actions/interval_actions.h"

namespace {

// Of the zoom of pressed widgets, which a new zoom stops first.
constexpr int kZoomActionTag = static_cast<int>(0xCCCB0001);
constexpr float kZoomDuration = 0.05F;
constexpr float kZoomScale = 1.1F;

} // namespace

QZLinkLabel::QZLinkLabel() = default;

QZLinkLabel::~QZLinkLabel() = default;

QZLinkLabel* QZLinkLabel::create(const std::string& text, const eng::Size& dimensions,
                                 const textStyle& style) {
    auto label = eng::makeRef<QZLinkLabel>();
    return label->initLinkLabelStyle(text, dimensions, style) ? eng::autoreleased(label) : nullptr;
}

// Fails only when the base init or the normal label fails. A highlighted or disabled label that
// cannot be made is left out, and getLabelForState then gives the normal one.
bool QZLinkLabel::initLinkLabelStyle(const std::string& text, const eng::Size& dimensions,
                                     const textStyle& style) {
    if (!QZUIComponent::init()) {
        return false;
    }
    QZLabel* normal = QZLabel::create(text, dimensions, style);
    if (!normal) {
        return false;
    }
    // Until this is set needsLayout returns at once, so a layout asked for earlier does nothing.
    _laidOut = true;
    setTapEnabled(true);
    LinkLabelAttributes* attributes = LinkLabelAttributes::create();
    attributes->setText(text);
    attributes->setStyle(style);
    setAttributesForState(attributes, kNormal);
    setIgnoreAnchorPointForPosition(false);
    // Anchored in the middle, so that the zoom grows the text evenly to all sides.
    setAnchorPoint({0.5F, 0.5F});
    setLabel(normal);
    setLabelForState(normal, kNormal);
    for (const int state : {kHighlighted, kDisabled}) {
        if (QZLabel* label = QZLabel::create(text, dimensions, style)) {
            setLabelForState(label, state);
        }
    }
    setOpacity(255);
    setCascadeOpacityEnabled(true);
    setTextForState(text, kNormal);
    setDimensionsForState(dimensions, kNormal);
    needsLayout();
    return true;
}

QZLabel* QZLinkLabel::exactLabel(int state) const {
    const auto found = _labels.find(state);
    return found == _labels.end() ? nullptr : found->second.get();
}

QZLabel* QZLinkLabel::getLabelForState(int state) const {
    QZLabel* label = exactLabel(state);
    return label ? label : exactLabel(kNormal);
}

void QZLinkLabel::setLabelForState(QZLabel* label, int state) {
    // The new label is held first: it may be the one that leaves.
    const eng::RefPtr<QZLabel> added(label);
    if (const auto found = _labels.find(state); found != _labels.end()) {
        removeChild(found->second.get(), true);
        _labels.erase(found);
    }
    // Null only removes: the state then has no label of its own.
    if (!label) {
        return;
    }
    _labels[state] = added;
    // Hidden until needsLayout picks it, or the labels of several states would be drawn over each
    // other. The middle anchor lets needsLayout centre the label by its position alone.
    label->setVisible(false);
    label->setAnchorPoint({0.5F, 0.5F});
    if (label->getParent()) {
        label->removeFromParent();
    }
    addChild(label, 1);
    if (state == getState()) {
        needsLayout();
    }
}

textStyle QZLinkLabel::getStyleForState(int state) const {
    const QZLabel* label = exactLabel(state);
    return label ? label->getStyle() : textStyle();
}

void QZLinkLabel::setStyleForState(const textStyle& style, int state) {
    if (QZLabel* label = exactLabel(state)) {
        label->setStyle(style);
    }
}

eng::Color3B QZLinkLabel::getColorForState(int state) const {
    const QZLabel* label = exactLabel(state);
    return label ? label->getColor() : eng::Color3B{0, 0, 0};
}

void QZLinkLabel::setColorForState(const eng::Color3B& color, int state) {
    if (QZLabel* label = exactLabel(state)) {
        label->setColor(color);
    }
}

std::string QZLinkLabel::getTextForState(int state) const {
    const QZLabel* label = exactLabel(state);
    return label ? label->getText() : std::string();
}

void QZLinkLabel::setTextForState(const std::string& text, int state) {
    if (QZLabel* label = exactLabel(state)) {
        label->setText(text);
        // A highlighted text set while the state is normal needs no layout yet; it is measured
        // when a press makes that state current.
        if (state == getState()) {
            needsLayout();
        }
    }
}

eng::Size QZLinkLabel::getDimensionsForState(int state) const {
    const QZLabel* label = exactLabel(state);
    return label ? label->getDimensions() : eng::Size{};
}

void QZLinkLabel::setDimensionsForState(const eng::Size& dimensions, int state) {
    if (QZLabel* label = exactLabel(state)) {
        label->setDimensions(dimensions);
        if (state == getState()) {
            needsLayout();
        }
    }
}

void QZLinkLabel::setAttributesForState(LinkLabelAttributes* attributes, int state) {
    if (attributes) {
        _attributes[state] = eng::RefPtr<LinkLabelAttributes>(attributes);
    } else {
        _attributes.erase(state);
    }
}

LinkLabelAttributes* QZLinkLabel::getAttributesForState(int state) const {
    const auto found = _attributes.find(state);
    return found == _attributes.end() ? nullptr : found->second.get();
}

void QZLinkLabel::setText(const std::string& text) {
    for (const int state : {kNormal, kHighlighted, kDisabled}) {
        setTextForState(text, state);
    }
}

void QZLinkLabel::setLabel(QZLabel* label) {
    _label = eng::RefPtr<QZLabel>(label);
}

void QZLinkLabel::setAttributesDispatchMap(const Attributes& attributes) {
    if (&attributes != &_attributes) {
        _attributes = attributes;
    }
}

void QZLinkLabel::setLabelDispatchMap(const Labels& labels) {
    if (&labels != &_labels) {
        _labels = labels;
    }
}

// The state comes before the layout, which reads it through getState().
void QZLinkLabel::setCurrentState(int state, bool locked) {
    setState(state);
    _locked = locked;
    needsLayout();
}

// The argument sets the highlight, while isSelected() is only read, to keep a selected control at
// its normal size. Zooming back takes the same path, since without a highlight the scale is 1.
void QZLinkLabel::setSelected(bool on) {
    setHighlighted(on);
    // A quick release can come before the zoom of 0.05 seconds is over; stopping it keeps two
    // actions from driving the scale at once.
    stopActionByTag(kZoomActionTag);
    needsLayout();
    if (_zoomOnTouchDown) {
        const float scale = isHighlighted() && isEnabled() && !isSelected() ? kZoomScale : 1.0F;
        eng::Action* zoom = eng::ScaleTo::create(kZoomDuration, scale);
        zoom->setTag(kZoomActionTag);
        runAction(zoom);
    }
}

void QZLinkLabel::needsLayout() {
    if (!_laidOut) {
        return;
    }
    if (_label) {
        _label->setVisible(false);
    }
    _label = eng::RefPtr<QZLabel>(getLabelForState(getState()));
    if (!_label) {
        setContentSize({});
        return;
    }
    // The label's own layout first, so that its size is the one shown.
    _label->needsLayout();
    // For a label of 120 by 30 the content becomes 120 by 30, and the label's middle goes to (60,
    // 15).
    const eng::Size size = _label->getBoundingBox().size;
    setContentSize(size);
    _label->setPosition(size.width / 2, size.height / 2);
    _label->setVisible(true);
}

bool QZLinkLabel::onTouchBegan(eng::Touch* touch, eng::EventTouch* event) {
    // When locked, the touch is claimed by its position alone, without a highlight. An empty tap
    // rectangle counts as none, and the label's own area is tested instead.
    if (_locked) {
        const eng::Rect tapRect = getTapRect();
        return touch &&
               (tapRect == eng::Rect{} ? isTouchInside(touch) : tapRect.containsPoint(touch->getLocation()));
    }
    const eng::RefPtr<QZLinkLabel> self(this);
    if (!QZUIComponent::onTouchBegan(touch, event)) {
        return false;
    }
    // The state goes first: setSelected lays out, and would otherwise show the old state's label.
    setState(kHighlighted);
    setSelected(true);
    return true;
}

void QZLinkLabel::onTouchMoved(eng::Touch* touch, eng::EventTouch* event) {
    const eng::RefPtr<QZLinkLabel> self(this);
    QZUIComponent::onTouchMoved(touch, event);
    if (_locked || !touch) {
        return;
    }
    // A control that became disabled or selected during the press loses its highlight, but its
    // state is left as it is.
    if (!isEnabled() || isSelected()) {
        if (isHighlighted()) {
            setSelected(false);
        }
        return;
    }
    // Sliding out ends the highlight and sliding back restores it. The isHighlighted() tests make
    // each crossing act once, so that the zoom does not restart with every move.
    if (isTouchInside(touch)) {
        if (!isHighlighted()) {
            setState(kHighlighted);
            setSelected(true);
        }
    } else if (isHighlighted()) {
        setState(kNormal);
        setSelected(false);
    }
}

void QZLinkLabel::onTouchEnded(eng::Touch* touch, eng::EventTouch*) {
    if (!touch || !isRunning() || !isVisible()) {
        return;
    }
    const eng::RefPtr<QZLinkLabel> self(this);
    setTouchEndPos(touch->getLocation());
    // The parent hears of a locked label's touch too. The call may take this node off the screen,
    // hence the second isRunning() test.
    if (eng::Node* parent = getParent()) {
        parent->checkChildInfo(2, this, touch);
    }
    if (_locked || !isRunning()) {
        return;
    }
    // The press is undone before the handler runs, so a state that the handler sets is not
    // overwritten afterwards.
    setState(kNormal);
    setSelected(false);
    if (!isTouchInside(touch)) {
        return;
    }
    if (_tapHandler) {
        QZMap::call(_tapHandler, {{"self", this}});
    }
    sendActionsForControlEvents(kTouchUpInside);
}

void QZLinkLabel::onExit() {
    // A locked label keeps the state that setCurrentState gave it.
    if (!_locked && isHighlighted()) {
        setState(kNormal);
        setSelected(false);
    }
    QZUIComponent::onExit();
}

void QZLinkLabel::onTouchCancelled(eng::Touch* touch, eng::EventTouch* event) {
    if (_locked) {
        return;
    }
    const eng::RefPtr<QZLinkLabel> self(this);
    QZUIComponent::onTouchCancelled(touch, event);
    // Ends the press as onTouchEnded does, but without the tap handler or touch up inside.
    setState(kNormal);
    setSelected(false);
}
