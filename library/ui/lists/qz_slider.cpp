/*
 * Turns a touch along a track into a value in a range, and a value back into the place of a thumb
 * and the visible length of a progress bar. Two forms share the code, told apart by
 * _ninePatchForm: in one the bar is a patch seen through a scroll view whose width is cut, in the
 * other a sprite whose texture rectangle is cut. Value changes end in setValue, which clamps, lays
 * out and sends the control event. A touch becomes a point, then a value, and only then do the
 * script handlers run.
 */
#include "ui/lists/qz_slider.h"

#include "engine-patches/qz_map.h"
#include "engine/input/touch.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr float kDefaultMaximum = 100;
// The tint of a pressed thumb.
constexpr eng::Color3B kPressedThumb{166, 166, 166};
constexpr eng::Color3B kWhite{255, 255, 255};
constexpr std::uint8_t kDisabledThumbOpacity = 128;
// Shares of the snap interval that a remainder must pass: at a press or a release, and while dragging.
constexpr double kPressThreshold = 0.5;
// With an interval of 10, a remainder must exceed about 6.67 during a drag, against 5 at a press.
constexpr double kDragThreshold = 1 / 1.5;

// Takes the node out of where it is, so that it can be added again.
void takeOut(eng::Node* node) {
    if (node && node->getParent()) {
        node->removeFromParent();
    }
}

// Where the nodes' bounding boxes together lie.
eng::Rect unionOf(const eng::Rect& first, const eng::Rect& second) {
    // Boxes of 200 by 10 at (0, 0) and 30 by 30 at (-15, -15) give 215 by 30 at (-15, -15).
    const float left = std::min(first.origin.x, second.origin.x);
    const float bottom = std::min(first.origin.y, second.origin.y);
    const float right = std::max(first.origin.x + first.size.width, second.origin.x + second.size.width);
    const float top = std::max(first.origin.y + first.size.height, second.origin.y + second.size.height);
    return {{left, bottom}, {right - left, top - bottom}};
}

eng::Rect movedBy(eng::Rect rect, const eng::Point& by) {
    rect.origin.x += by.x;
    rect.origin.y += by.y;
    return rect;
}

// A share of a range that may be empty: what is not finite is 0.
float shareOf(float part, float whole) {
    // Equal minimum and maximum divide by zero, giving infinity or NaN; either would otherwise
    // reach node positions and sizes.
    const float share = part / whole;
    return std::isfinite(share) ? share : 0;
}

} // namespace

QZSlider::~QZSlider() = default;

QZSlider* QZSlider::create(eng::NinePatch* track, eng::NinePatch* progress, eng::NinePatch* thumb,
                           const eng::Rect& rect) {
    // A missing part or a failed base init gives null, and the new slider goes with its local
    // reference.
    auto slider = eng::makeRef<QZSlider>();
    return slider->initWithSprites(track, progress, thumb, rect) ? eng::autoreleased(slider) : nullptr;
}

QZSlider* QZSlider::create(eng::Sprite* track, eng::Sprite* progress, eng::Sprite* thumb) {
    auto slider = eng::makeRef<QZSlider>();
    return slider->initWithSprites(track, progress, thumb) ? eng::autoreleased(slider) : nullptr;
}

bool QZSlider::initWithSprites(eng::NinePatch* track, eng::NinePatch* progress, eng::NinePatch* thumb,
                               const eng::Rect&) {
    if (!track || !progress || !thumb || !QZUIComponent::init()) {
        return false;
    }
    const eng::RefPtr<QZSlider> self(this);
    _ninePatchForm = true;
    setIgnoreAnchorPointForPosition(false);
    setTouchEnabled(true);
    takeOut(track);
    takeOut(progress);
    takeOut(thumb);
    // If the slider is set up again, the earlier bar window has to leave before a new one is
    // added.
    takeOut(_scrollView.get());
    _backgroundScale9Sprite = eng::RefPtr(track);
    _progressScale9Sprite = eng::RefPtr(progress);
    _thumbScale9Sprite = eng::RefPtr(thumb);
    _progressLayer = eng::RefPtr(eng::Layer::create());
    // The bar's full size is kept here because the window onto it is cut to the value later;
    // needLayout scales by this width.
    _fullRect = {{0, 0}, progress->getContentSize()};

    const eng::Size trackBox = track->getBoundingBox().size;
    const eng::Size thumbBox = thumb->getBoundingBox().size;
    // A track of 200 by 10 with a thumb of 30 by 30 makes a slider of 200 by 30, with the track's
    // middle at (100, 15).
    setContentSize({std::max(trackBox.width, thumbBox.width), std::max(trackBox.height, thumbBox.height)});
    const eng::Size size = getContentSize();
    track->setAnchorPoint({0.5F, 0.5F});
    track->setPosition(size.width / 2, size.height / 2);
    addChild(track, 0);
    progress->setAnchorPoint({0, 0});
    progress->setPosition(0, 0);
    _progressLayer->addChild(progress);
    thumb->setPosition(0, size.height / 2);
    addChild(thumb, 2);
    _progressLayer->setIgnoreAnchorPointForPosition(false);
    _progressLayer->setAnchorPoint({0, 0});
    _progressLayer->setPosition(0, 0);
    _progressLayer->setContentSize(_fullRect.size);

    // The scroll view serves as a clipping window. View and content start at the same size, and
    // needLayout then narrows the view alone.
    QZScrollView* view = QZScrollView::create(_progressLayer.get(), _fullRect.size, _fullRect.size, 0);
    if (!view) {
        return false;
    }
    _scrollView = eng::RefPtr(view);
    // The anchor must be set before the position, which is worked out from it: a bar 10 high in a
    // slider 30 high gets its lower edge at 15 - 5 = 10.
    view->setAnchorPoint({0, 0.5F});
    view->setPosition({0, size.height / 2});
    // Touch is turned off so that a drag moves the thumb and does not scroll the bar inside its
    // window.
    view->setTouchEnabled(false);
    addChild(view, 1);

    _range.minimum = 0;
    _range.maximum = kDefaultMaximum;
    // This comes last, as the layout it starts needs all three parts, the window and the range.
    setValue(0);
    return true;
}

bool QZSlider::initWithSprites(eng::Sprite* track, eng::Sprite* progress, eng::Sprite* thumb) {
    if (!track || !progress || !thumb || !QZUIComponent::init()) {
        return false;
    }
    const eng::RefPtr<QZSlider> self(this);
    _ninePatchForm = false;
    setIgnoreAnchorPointForPosition(false);
    setTouchEnabled(true);
    takeOut(track);
    takeOut(progress);
    takeOut(thumb);
    _backgroundSprite = eng::RefPtr(track);
    _progressSprite = eng::RefPtr(progress);
    _thumbSprite = eng::RefPtr(thumb);

    // The union is taken from where the sprites stand when handed in, so it must be measured
    // before they are placed below.
    setContentSize(unionOf(track->getBoundingBox(), thumb->getBoundingBox()).size);
    const eng::Size size = getContentSize();
    track->setAnchorPoint({0.5F, 0.5F});
    track->setPosition(size.width / 2, size.height / 2);
    addChild(track, 0);
    // Anchored at its left edge, the bar stays put there while needLayout changes its width.
    progress->setAnchorPoint({0, 0.5F});
    progress->setPosition(0, size.height / 2);
    addChild(progress, 1);
    thumb->setPosition(0, size.height / 2);
    addChild(thumb, 2);

    _range.minimum = 0;
    _range.maximum = kDefaultMaximum;
    setValue(0);
    return true;
}

void QZSlider::replacePatch(eng::RefPtr<eng::NinePatch>& slot, eng::NinePatch* patch, eng::Node* parent,
                            int z) {
    // A patch that holds the slider is not taken.
    if (patch == slot.get() || (patch && !patch->canMoveUnder(parent))) {
        return;
    }
    // The slot is overwritten next, so this reference keeps the old patch alive while its placing
    // is copied.
    const eng::RefPtr<eng::NinePatch> old = slot;
    slot = eng::RefPtr(patch);
    if (!old || !patch) {
        return;
    }
    patch->setAnchorPoint(old->getAnchorPoint());
    patch->setPosition(old->getPosition());
    // Taking over the old size keeps a new progress patch in step with _fullRect, and so with the
    // layout and the values read from touches.
    patch->setContentSize(old->getContentSize());
    old->removeFromParent(false);
    takeOut(patch);
    if (parent) {
        parent->addChild(patch, z);
    }
}

void QZSlider::setBackgroundScale9Sprite(eng::NinePatch* patch) {
    replacePatch(_backgroundScale9Sprite, patch, this, 0);
}

void QZSlider::setProgressScale9Sprite(eng::NinePatch* patch) {
    // The progress patch belongs under the scrolled layer, not under the slider itself; elsewhere
    // it would not be cut to the value.
    replacePatch(_progressScale9Sprite, patch, _progressLayer.get(), 0);
}

void QZSlider::setThumbScale9Sprite(eng::NinePatch* patch) {
    replacePatch(_thumbScale9Sprite, patch, this, 2);
}

eng::Point QZSlider::getProgressOffset() const {
    if (_ninePatchForm) {
        return _progressOffset;
    }
    return _progressSprite ? _progressSprite->getPosition() : eng::Point{};
}

void QZSlider::setProgressOffset(const eng::Point& offset) {
    // In the sprite form the offset is the sprite's own position and the stored field is left
    // alone; the nine-patch form stores it and moves the window.
    if (!_ninePatchForm) {
        if (_progressSprite) {
            _progressSprite->setPosition(offset);
        }
        return;
    }
    _progressOffset = offset;
    if (_scrollView) {
        _scrollView->setPosition(offset);
    }
}

eng::Point QZSlider::getThumbOffset() const {
    if (_ninePatchForm) {
        return _thumbOffset;
    }
    return _thumbSprite ? _thumbSprite->getPosition() : eng::Point{};
}

void QZSlider::setThumbOffset(const eng::Point& offset) {
    if (!_ninePatchForm) {
        if (_thumbSprite) {
            _thumbSprite->setPosition(offset);
        }
        return;
    }
    // The layout adds the stored x to the thumb's place and never writes y, so the height given
    // here lasts through later value changes.
    _thumbOffset = offset;
    if (_thumbScale9Sprite) {
        _thumbScale9Sprite->setPosition(offset);
        if (_backgroundScale9Sprite) {
            setContentSize(
                unionOf(_backgroundScale9Sprite->getBoundingBox(), _thumbScale9Sprite->getBoundingBox())
                    .size);
        }
    }
}

void QZSlider::setValue(float value) {
    // Receivers of the control event may release the slider. The event goes out on each call, even
    // when the value comes out unchanged.
    const eng::RefPtr<QZSlider> self(this);
    _range.value = _range.clamped(value);
    needLayout();
    sendActionsForControlEvents(kValueChanged);
}

void QZSlider::setMinimumValue(float minimum) {
    _range.setMinimum(minimum);
    // Setting the value again fits it to the new range and refreshes the layout; this sends the
    // value event too.
    setValue(_range.value);
}

void QZSlider::setMaximumValue(float maximum) {
    _range.setMaximum(maximum);
    setValue(_range.value);
}

void QZSlider::needLayout(float) {
    // For a range of 0 to 100 and value 25 the fraction is 0.25. A full width of 200 and a thumb
    // offset of 10 then put the thumb at x = 60 and make the window 50 wide.
    const float fraction = shareOf(_range.value - _range.minimum, _range.maximum - _range.minimum);
    if (_ninePatchForm) {
        if (!_backgroundScale9Sprite || !_progressScale9Sprite || !_thumbScale9Sprite) {
            return;
        }
        _thumbScale9Sprite->setPositionX(fraction * _fullRect.size.width + _thumbOffset.x);
        if (_scrollView) {
            // Only the window narrows. The patch behind it keeps its full width, which
            // valueForLocation measures by.
            _scrollView->setViewSize({fraction * _fullRect.size.width, _fullRect.size.height});
        }
        return;
    }
    if (!_backgroundSprite || !_progressSprite || !_thumbSprite) {
        return;
    }
    // The sprite form scales by the track's width: at 0.25 of 200 the thumb stands at 50 and the
    // bar shows 50 of its texture.
    const float width = fraction * _backgroundSprite->getContentSize().width;
    _thumbSprite->setPositionX(width);
    eng::Rect rect = _progressSprite->getTextureRect();
    rect.size.width = width;
    _progressSprite->setTextureRect(rect);
}

bool QZSlider::IsTouchInside(eng::Touch* touch) {
    if (!touch) {
        return false;
    }
    const eng::Point point = getTouchLocation(touch);
    const eng::Rect bounds = getBoundingBox();
    if (_ninePatchForm) {
        if (!_backgroundScale9Sprite || !_thumbScale9Sprite) {
            return false;
        }
        // The patches' boxes are in the slider's own space; adding the slider's origin brings them
        // to the space of its bounding box.
        const eng::Rect track = movedBy(_backgroundScale9Sprite->getBoundingBox(), bounds.origin);
        const eng::Rect thumb = movedBy(_thumbScale9Sprite->getBoundingBox(), bounds.origin);
        const bool onThumb = thumb.containsPoint(point);
        if (onThumb) {
            // A hit test with a side effect: this flag later decides whether the press and release
            // handlers are called, so onTouchBegan clears it before testing.
            _thumbPressed = true;
        }
        return track.containsPoint(point) || onThumb;
    }
    const float widening = _thumbSprite ? _thumbSprite->getContentSize().width : 0;
    // The thumb's middle can reach either end, so half its width is added on both sides: a width
    // of 200 with a thumb of 30 accepts 230, starting 15 to the left.
    const eng::Rect wide{{bounds.origin.x - widening / 2, bounds.origin.y},
                         {bounds.size.width + widening, bounds.size.height}};
    return wide.containsPoint(point);
}

eng::Point QZSlider::locationFromTouch(eng::Touch* touch) const {
    if (!touch) {
        return {};
    }
    eng::Point location = convertToNodeSpace(touch->getLocation());
    const eng::Sprite* track =
        _ninePatchForm ? static_cast<eng::Sprite*>(_backgroundScale9Sprite.get()) : _backgroundSprite.get();
    const float width = track ? track->getContentSize().width : 0;
    // A finger past either end counts as at that end. The inner max keeps the upper bound from
    // falling below the lower, which std::clamp does not allow.
    location.x = std::clamp(location.x, 0.0F, std::max(width, 0.0F));
    return location;
}

float QZSlider::valueForLocation(const eng::Point& location) const {
    const eng::Sprite* measure =
        _ninePatchForm ? static_cast<eng::Sprite*>(_progressScale9Sprite.get()) : _backgroundSprite.get();
    const float width = measure ? measure->getContentSize().width : 0;
    // The inverse of the layout: x = 50 on a width of 200 in a range of 0 to 100 gives 25. A width
    // of zero gives the minimum. The y coordinate plays no part.
    float value = _range.minimum + (_range.maximum - _range.minimum) * shareOf(location.x, width);
    value = std::min(value, _range.maximumAllowed);
    // Tested after the upper limit, so the lower one wins if the two cross.
    if (value < _range.minimumAllowed) {
        value = _range.minimumAllowed;
    }
    return value;
}

// The remainder keeps the sign of the value. It is added when the value grows and taken off otherwise;
// a remainder at or below the threshold leaves the value as it is.
void QZSlider::snapTo(float value, double threshold) {
    // An interval of zero turns snapping off; it must be caught here because fmod by zero gives
    // NaN.
    if (_snapInterval == 0) {
        setValue(value);
        return;
    }
    const double remainder = std::fmod(static_cast<double>(value), static_cast<double>(_snapInterval));
    if (remainder > static_cast<double>(_snapInterval) * threshold) {
        setValue(static_cast<float>(value > _range.value ? value + remainder : value - remainder));
    }
}

eng::Sprite* QZSlider::thumb() const {
    return _ninePatchForm ? static_cast<eng::Sprite*>(_thumbScale9Sprite.get()) : _thumbSprite.get();
}

eng::Point QZSlider::touchPoint(eng::Touch* touch) const {
    eng::Point point = locationFromTouch(touch);
    // The layout adds the thumb offset, so it is taken off here: with an offset of 10, a touch at
    // x = 60 reads as 50.
    point.x -= _thumbOffset.x;
    return point;
}

void QZSlider::call(const eng::ScriptHandler& handler) {
    QZMap::call(handler, {{"self", this}});
}

void QZSlider::executeScriptFunc(int handler) {
    if (handler <= 0) {
        return;
    }
    const eng::RefPtr<QZSlider> self(this);
    // The id is looked up among the slider's own four handlers; the first match is called and an
    // unknown id does nothing.
    for (const eng::ScriptHandler* own : {&_changeHandler, &_dragHandler, &_pressHandler, &_releaseHandler}) {
        if (own->getId() == handler) {
            call(*own);
            return;
        }
    }
}

void QZSlider::setEnabled(bool enabled) {
    QZUIComponent::setEnabled(enabled);
    if (!_ninePatchForm && _thumbSprite) {
        _thumbSprite->setOpacity(enabled ? 255 : kDisabledThumbOpacity);
    }
}

bool QZSlider::onTouchBegan(eng::Touch* touch, eng::EventTouch*) {
    const eng::RefPtr<QZSlider> self(this);
    _thumbPressed = false;
    // The hit test may already have set the thumb flag when a later condition refuses the touch,
    // hence the second reset inside.
    if (!touch || !IsTouchInside(touch) || !isEnabled() || !isVisible() ||
        checkTouchInScrollView(this, touch) == 2) {
        _thumbPressed = false;
        return false;
    }
    const eng::Point point = touchPoint(touch);
    setSelected(true);
    if (eng::Sprite* pressed = thumb()) {
        pressed->setColor(kPressedThumb);
    }
    // The value moves before the press handler runs, so the handler sees the new one. A press on
    // the bare track moves the value as well, but does not call that handler.
    snapTo(valueForLocation(point), kPressThreshold);
    if (_thumbPressed) {
        call(_pressHandler);
    }
    return true;
}

void QZSlider::onTouchMoved(eng::Touch* touch, eng::EventTouch* event) {
    if (!touch) {
        return;
    }
    const eng::RefPtr<QZSlider> self(this);
    // If the slider has left the scene or been hidden during the drag, the press is dropped
    // without calling any script handler.
    if (!_entered || !isVisible()) {
        dropThumb();
        return;
    }
    QZUIComponent::onTouchMoved(touch, event);
    snapTo(valueForLocation(touchPoint(touch)), kDragThreshold);
    // The drag handler runs on each move, even when snapping left the value alone. The change
    // handler joins in only with live dragging; otherwise it waits for the release.
    call(_dragHandler);
    if (_liveDragging) {
        call(_changeHandler);
    }
}

void QZSlider::onTouchEnded(eng::Touch* touch, eng::EventTouch*) {
    if (!touch) {
        return;
    }
    const eng::RefPtr<QZSlider> self(this);
    if (!_entered || !isVisible() || !isRunning()) {
        dropThumb();
        return;
    }
    releaseThumb();
    setTouchEndPos(touch->getLocation());
    // The parent is read after the release handlers, which may have moved the slider or taken it
    // out. It is then held for the length of its own call.
    if (eng::Node* parent = getParent()) {
        const eng::RefPtr<eng::Node> held(parent);
        parent->checkChildInfo(2, this, touch);
    }
    _thumbPressed = false;
}

// Ends a press quietly: tint, flag and selection are reset, while the value stays and no script
// handler is called. It may also be called when nothing is pressed.
void QZSlider::dropThumb() {
    if (isSelected()) {
        if (eng::Sprite* pressed = thumb()) {
            pressed->setColor(kWhite);
        }
    }
    _thumbPressed = false;
    setSelected(false);
}

void QZSlider::releaseThumb() {
    if (isSelected()) {
        if (_ninePatchForm) {
            if (_thumbScale9Sprite) {
                // The final value is read from where the thumb stands, not from the finger, with
                // the offset taken off as in touchPoint.
                const float x = _thumbScale9Sprite->getPosition().x - _thumbOffset.x;
                snapTo(valueForLocation({x, _thumbOffset.y}), kPressThreshold);
                _thumbScale9Sprite->setColor(kWhite);
            }
        } else if (_thumbSprite) {
            setValue(valueForLocation(_thumbSprite->getPosition()));
            _thumbSprite->setColor(kWhite);
        }
    }
    setSelected(false);
    // The release handler runs before the change handler. The latter is called on each release,
    // whether or not the value differs from the one before the press.
    if (_thumbPressed) {
        call(_releaseHandler);
    }
    call(_changeHandler);
}

void QZSlider::onEnter() {
    QZUIComponent::onEnter();
    _entered = true;
}

void QZSlider::onExit() {
    // The dispatcher hands a node that is not running no more phases: a press ends here.
    dropThumb();
    // Touch moves and ends test this flag, so one that still arrives after the exit only drops the
    // thumb.
    _entered = false;
    QZUIComponent::onExit();
}
