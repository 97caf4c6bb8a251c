/*
 * Draws a value as a filled bar by resizing a clip around a nine-patch or by cutting a sprite's
 * texture rectangle. Value changes pass through setValue, which clamps, lays out and then sends
 * the event. In the layered form the layout itself can move on to the next layer and call setValue
 * again. Initialisers store and place the parts before their first setValue, since the layout does
 * nothing while a part is absent.
 */
#include "ui/lists/qz_progress_bar.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr float kDefaultMaximum = 100;

// Takes the node out of where it is, so that it can be added again.
void takeOut(eng::Node* node) {
    if (node && node->getParent()) {
        node->removeFromParent();
    }
}

template <class... Arguments>
QZProgressBar* made(const Arguments&... arguments) {
    auto bar = eng::makeRef<QZProgressBar>();
    return bar->initWithSprites(arguments...) ? eng::autoreleased(bar) : nullptr;
}

// A layer list that the bar takes: not empty, and no layer null.
bool usable(const QZProgressBar::Layers& layers) {
    return !layers.empty() && std::ranges::all_of(layers, [](const auto& layer) { return layer != nullptr; });
}

} // namespace

QZProgressBar* QZProgressBar::create(eng::NinePatch* track, eng::NinePatch* bar, const eng::Rect& fullRect,
                                     bool trackOnTop) {
    return made(track, bar, fullRect, trackOnTop);
}

QZProgressBar* QZProgressBar::create(eng::NinePatch* track, const Layers& layers, const eng::Rect& fullRect,
                                     bool trackOnTop) {
    return made(track, layers, fullRect, trackOnTop);
}

QZProgressBar* QZProgressBar::create(eng::Sprite* track, eng::Sprite* bar) {
    return made(track, bar);
}

// Centres the track in a content size taken from its own bounding box. The range is written
// directly, so nothing is announced before the parts are in place.
void QZProgressBar::initBase(eng::Node* track) {
    setIgnoreAnchorPointForPosition(false);
    setContentSize(track->getBoundingBox().size);
    track->setAnchorPoint({0.5F, 0.5F});
    track->setPosition(getContentSize().width / 2, getContentSize().height / 2);
    _range.minimum = 0;
    _range.maximum = kDefaultMaximum;
}

bool QZProgressBar::initWithSprites(eng::NinePatch* track, eng::NinePatch* bar, const eng::Rect& fullRect,
                                    bool trackOnTop) {
    if (!track || !bar || !QZUIComponent::init()) {
        return false;
    }
    _ninePatchForm = true;
    _layered = false;
    _trackOnTop = trackOnTop;
    setBackgroundScale9Sprite(track);
    setProgressScale9Sprite(bar);
    _fullRect = fullRect;
    // The setters above already hold both parts, so leaving an old parent cannot free them.
    takeOut(track);
    takeOut(bar);
    initBase(track);
    bar->setAnchorPoint({0, 0});
    bar->setPosition(0, 0);
    takeOut(_scissor.get());
    setScissor(QZScissor::create(fullRect.size));
    _scissor->setFixedPoint({0, 0});
    const eng::Size barSize = bar->getContentSize();
    // Centres the full bar on the track: with the track at x 100 and a bar 180 wide, the clip
    // starts at x 10.
    _scissor->setPosition(track->getPosition().x - barSize.width / 2,
                          track->getPosition().y - barSize.height / 2);
    _scissor->addChild(bar);
    addChild(track, trackOnTop ? 1 : -1);
    addChild(_scissor.get(), trackOnTop ? -1 : 1);
    _effectSkinPos = bar->getPosition();
    if (_flix) {
        // Mirrored before it had parts: the parts are mirrored now.
        _flix = false;
        setFlix(true);
    }
    setValue(_range.maximum);
    return true;
}

bool QZProgressBar::initWithSprites(eng::NinePatch* track, const Layers& layers, const eng::Rect& fullRect,
                                    bool trackOnTop) {
    // The first layer's value is announced before the others are placed.
    const eng::RefPtr<QZProgressBar> self(this);
    // The list is checked first because front() needs an element. The qualified call runs this
    // class's nine-patch setup even if a subclass overrides it.
    if (!usable(layers) ||
        !QZProgressBar::initWithSprites(track, layers.front().get(), fullRect, trackOnTop)) {
        return false;
    }
    // Set only now: the setup above ran with the flag off, so its layout could not advance through
    // layers left from an earlier list.
    _layered = true;
    _progressVector = layers;
    _progressIndex = 0;
    placeLowerLayers();
    return true;
}

bool QZProgressBar::initWithSprites(eng::Sprite* track, eng::Sprite* bar) {
    if (!track || !bar || !QZUIComponent::init()) {
        return false;
    }
    _ninePatchForm = false;
    _layered = false;
    setBackgroundSprite(track);
    setProgressSprite(bar);
    takeOut(track);
    takeOut(bar);
    initBase(track);
    addChild(track, 0);
    bar->setAnchorPoint({0, 0.5F});
    bar->setPosition(0, getContentSize().height / 2);
    addChild(bar, 1);
    _progressWidth = bar->getContentSize().width;
    _effectSkinPos = bar->getPosition();
    setValue(_range.minimum);
    return true;
}

void QZProgressBar::placeLowerLayers() {
    if (!_backgroundScale9Sprite) {
        return;
    }
    const eng::Point track = _backgroundScale9Sprite->getPosition();
    // Stops before the first layer, which belongs to the clip. The depths used here, -2 or 0, lie
    // below the clip's -1 or 1.
    for (auto layer = _progressVector.rbegin(); layer + 1 < _progressVector.rend(); ++layer) {
        takeOut(layer->get());
        (*layer)->setAnchorPoint({0, 0.5F});
        (*layer)->setPosition(track.x - (*layer)->getContentSize().width / 2, track.y);
        addChild(layer->get(), _trackOnTop ? -2 : 0);
    }
}

void QZProgressBar::clipLayer(eng::NinePatch* layer) {
    // Works on a copy, because removing a child changes the scissor's own list.
    const eng::Node::Children shown = _scissor->getChildren();
    for (const auto& child : shown) {
        _scissor->removeChild(child.get());
    }
    // The next layer has been lying under the bar as a direct child, so it must leave there before
    // it joins the clip.
    takeOut(layer);
    layer->setAnchorPoint(_flix ? eng::Point{1, 0} : eng::Point{0, 0});
    layer->setPosition(0, 0);
    setProgressScale9Sprite(layer);
    _scissor->addChild(layer);
}

void QZProgressBar::setProgressVector(const Layers& layers) {
    if (!_layered || !_scissor || !usable(layers)) {
        return;
    }
    // An event handler may drop the last outside reference during setValue, and the lower layers
    // are still to be placed after it.
    const eng::RefPtr<QZProgressBar> self(this);
    for (const auto& layer : _progressVector) {
        takeOut(layer.get());
    }
    _progressVector = layers;
    // Reset before setValue, whose layout reads the index to decide whether another layer follows.
    _progressIndex = 0;
    clipLayer(_progressVector.front().get());
    setValue(_range.maximum);
    placeLowerLayers();
}

void QZProgressBar::setProgressIndex(float index) {
    // Also refuses a value that is not a number. The index is only stored; the clipped layer stays
    // until a layout finds it empty.
    if (index >= 0) {
        _progressIndex = index;
    }
}

// Measures from 0, not from the minimum: 30 of 120 gives 0.25, 150 of 100 gives 1 and -5 of 100
// gives 0. A maximum of 0 counts as full, which avoids dividing by it.
float QZProgressBar::fraction() const {
    if (_range.maximum == 0) {
        return 1;
    }
    // A value on the far side of 0, or none at all, draws nothing rather than a negative width.
    const float part = _range.value / _range.maximum;
    return part > 0 ? std::min(part, 1.0F) : 0;
}

// Emptying a layer that has a successor nests a second call: the layout refills with the maximum
// and announces it, then this call announces too. Handlers therefore get two events, and the value
// that emptied the layer is replaced by the maximum.
void QZProgressBar::setValue(float value) {
    const eng::RefPtr<QZProgressBar> self(this);
    _range.value = _range.clamped(value);
    needLayout(0);
    sendActionsForControlEvents(kValueChanged);
}

float QZProgressBar::getProgress() const {
    const float range = _range.maximum - _range.minimum;
    return _range.maximum == 0 || range == 0 ? 1 : (_range.value - _range.minimum) / range;
}

void QZProgressBar::setMinimumValue(float minimum) {
    _range.setMinimum(minimum);
    // Clamps the current value again: a value of 10 with a new minimum of 20 becomes 20 before the
    // layout resets the minimum.
    setValue(_range.value);
}

void QZProgressBar::setMaximumValue(float maximum) {
    _range.setMaximum(maximum);
    setValue(_range.value);
}

void QZProgressBar::setMaxAndValue(float maximum, float value) {
    if (maximum != _range.maximum || value != _range.value) {
        // Stored unclamped so that the new maximum does the clamping. Going from 50 of 100 to 150
        // of 200, a setValue first would have cut 150 to 100.
        _range.value = value;
        setMaximumValue(maximum);
    }
}

void QZProgressBar::setProcess(float fraction) {
    // With a range of 0 to 200, a fraction of 0.25 gives 50; fractions outside 0 to 1 are clamped
    // by setValue.
    setValue(_range.minimum + (_range.maximum - _range.minimum) * fraction);
}

void QZProgressBar::needLayout(float) {
    if (_ninePatchForm) {
        layoutNinePatch();
    } else {
        layoutSprite();
    }
}

void QZProgressBar::layoutNinePatch() {
    if (!_backgroundScale9Sprite || !_progressScale9Sprite || !_scissor) {
        return;
    }
    _range.minimum = 0;
    const eng::Size bar = _progressScale9Sprite->getContentSize();
    // Rounding up keeps a sliver visible for a small value: 0.8 becomes 1. The width is thus 0
    // only when nothing is left, which is the test for moving to the next layer.
    _scissor->setViewSize({std::ceil(fraction() * bar.width), bar.height});
    if (_scissor->getViewSize().width != 0 || !_layered ||
        _progressIndex + 1 >= static_cast<float>(_progressVector.size())) {
        return;
    }
    // The index moves on before the refill, so that a next layer of zero width gives way to the one
    // after it instead of taking its own place again.
    const auto next = static_cast<std::size_t>(_progressIndex) + 1;
    _progressIndex = static_cast<float>(next);
    clipLayer(_progressVector[next].get());
    setValue(_range.maximum);
}

void QZProgressBar::layoutSprite() {
    if (!_backgroundSprite || !_progressSprite) {
        return;
    }
    _range.minimum = 0;
    // Uses the stored full width, since the sprite's rectangle may already be cut to an earlier
    // value. A width of 240 at 30 of 120 gives 60, which also becomes the effect position's x.
    const float filled = _progressWidth * fraction();
    setEffectSkinPos({filled, _effectSkinPos.y});
    eng::Rect rect = _progressSprite->getTextureRect();
    rect.size.width = filled;
    _progressSprite->setTextureRect(rect);
}

void QZProgressBar::setFlix(bool flix) {
    if (!flix || _flix) {
        return;
    }
    // Without a nine-patch bar and its clip only the flag is kept, and the nine-patch initialiser
    // applies it later.
    _flix = true;
    if (_progressScale9Sprite && _scissor) {
        _scissor->setFixedPoint({1, 0});
        // The clip is now held by its right end, so it moves by the bar's width to cover the same
        // place: from x 10 to 190 for a bar 180 wide.
        _scissor->setPositionX(_scissor->getPosition().x + _progressScale9Sprite->getContentSize().width);
        _progressScale9Sprite->setAnchorPoint({1, 0});
    }
}

void QZProgressBar::setBarSkinPosition(float x, float y) {
    if (!_ninePatchForm) {
        if (_progressSprite) {
            _progressSprite->setPosition(x, y);
        }
        return;
    }
    if (_scissor) {
        // A mirrored clip is placed by its right end, so the bar's width is added to the left end
        // given. Half the height comes off y because the clip is placed by its bottom edge.
        const float width =
            _flix && _progressScale9Sprite ? _progressScale9Sprite->getContentSize().width : 0;
        _scissor->setPosition(x + width, y - _scissor->getViewSize().height / 2);
    }
    if (_layered) {
        // The active layer stays at the origin of its clip.
        for (auto layer = _progressVector.rbegin(); layer + 1 < _progressVector.rend(); ++layer) {
            if (layer->get() != _progressScale9Sprite.get()) {
                (*layer)->setPosition(x, y);
            }
        }
    }
}

eng::Point QZProgressBar::getBarSkinPosition() const {
    if (!_ninePatchForm) {
        return _progressSprite ? _progressSprite->getPosition() : eng::Point{};
    }
    if (!_scissor) {
        return {};
    }
    return {_scissor->getPosition().x, _scissor->getPosition().y + _scissor->getViewSize().height / 2};
}

void QZProgressBar::setTrackSkinPosition(float x, float y) {
    // The casts give both branches one common pointer type. Only the track moves; the bar and its
    // clip stay where they are.
    eng::Node* track = _ninePatchForm ? static_cast<eng::Node*>(_backgroundScale9Sprite.get())
                                      : static_cast<eng::Node*>(_backgroundSprite.get());
    if (track) {
        track->setPosition(x, y);
    }
}

eng::Point QZProgressBar::getTrackSkinPosition() const {
    const eng::Node* track = _ninePatchForm ? static_cast<eng::Node*>(_backgroundScale9Sprite.get())
                                            : static_cast<eng::Node*>(_backgroundSprite.get());
    return track ? track->getPosition() : eng::Point{};
}

void QZProgressBar::replaceSkin(eng::RefPtr<eng::Sprite>& skin, const std::string& file,
                                const eng::Point& anchor, int z) {
    if (_ninePatchForm) {
        return;
    }
    // Loaded before the old skin is touched, so a failed load leaves that one on show.
    eng::Sprite* replacement = eng::Sprite::create(file);
    if (!replacement) {
        return;
    }
    // Read before the old sprite is released; without an old one the new sprite goes to the
    // origin.
    const eng::Point position = skin ? skin->getPosition() : eng::Point{};
    takeOut(skin.get());
    skin = eng::RefPtr(replacement);
    replacement->setAnchorPoint(anchor);
    replacement->setPosition(position);
    addChild(replacement, z);
}

void QZProgressBar::setBarSkin(const std::string& file) {
    replaceSkin(_progressSprite, file, {0, 0.5F}, 1);
}

void QZProgressBar::setTrackSkin(const std::string& file) {
    // Depth -1 keeps the new track beneath the bar, which is at 1.
    replaceSkin(_backgroundSprite, file, {0.5F, 0.5F}, -1);
}
