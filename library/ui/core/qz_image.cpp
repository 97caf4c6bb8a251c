/*
 * Shows a picture through one child sprite and turns touches on it into script calls. setSource
 * makes the sprite from a path; setImageSize leads through setScaleContent to fit, which makes a
 * fresh sprite from _source, scales or crops it and passes it to setSprite, where the swap takes
 * place. Scale, colour and flips are forwarded to the current sprite. A touch runs from
 * onTouchBegan, which records its time and place, to onTouchEnded, which picks the handler from
 * them.
 */
#include "ui/core/qz_image.h"

#include "engine-patches/qz_map.h"
#include "engine/core/director.h"
#include "engine/core/log.h"
#include "engine/input/touch.h"
#include "engine/textures/texture_cache.h"

#include <algorithm>
#include <cmath>

namespace {

// The shared picture of an empty path, in the texture cache.
constexpr const char* kTransparentName = "qz_2x2_tran_image";
// Milliseconds.
constexpr std::uint32_t kDoubleTapTime = 200;
constexpr std::uint32_t kLongPressTime = 1000;

// Unsigned 32-bit differences of these times stay right across the wrap: 5 - 4294967290 gives 11.
// A wider or signed type would break that.
std::uint32_t now() {
    return eng::Director::getInstance()->getFrameTime();
}

// The 2 x 2 white, fully transparent texture, straight alpha, made once into the cache.
eng::Texture2D* transparentTexture() {
    eng::TextureCache* cache = eng::TextureCache::getInstance();
    if (eng::Texture2D* cached = cache->getTextureForKey(kTransparentName)) {
        return cached;
    }
    constexpr std::uint8_t kPixels[16] = {255, 255, 255, 0, 255, 255, 255, 0,
                                          255, 255, 255, 0, 255, 255, 255, 0};
    auto texture = eng::makeRef<eng::Texture2D>();
    if (!texture->initWithData(kPixels, sizeof kPixels, eng::PixelFormat::RGBA8888, 2, 2, {2, 2})) {
        return nullptr;
    }
    // White with alpha 0 is invisible only as straight alpha; under the usual premultiplied
    // blending its colour would be added to what lies behind.
    texture->setPremultipliedAlpha(false);
    return cache->addTexture(texture.get(), kTransparentName);
}

} // namespace

QZImage::QZImage() = default;

// The handlers go before the sprite and the component's own.
QZImage::~QZImage() {
    _longHandler = eng::ScriptHandler();
    _doubleHandler = eng::ScriptHandler();
    _dataHandler = eng::ScriptHandler();
}

QZImage* QZImage::create() {
    return create("");
}

QZImage* QZImage::create(const std::string& path) {
    auto image = eng::makeRef<QZImage>();
    return image->init(path) ? eng::autoreleased(image) : nullptr;
}

QZImage* QZImage::create(const std::string& path, const eng::Size& size) {
    auto image = eng::makeRef<QZImage>();
    return image->init(path, size) ? eng::autoreleased(image) : nullptr;
}

bool QZImage::init() {
    return init("");
}

bool QZImage::init(const std::string& path) {
    if (!QZUIComponent::init()) {
        return false;
    }
    setSource(path);
    if (!_sprite) {
        return false;
    }
    // The size is the sprite's own, so this only records it in _imageSize, and no second sprite is
    // made.
    setImageSize(_sprite->getContentSize(), true, true);
    return true;
}

bool QZImage::init(const std::string& path, const eng::Size& size) {
    if (!QZUIComponent::init()) {
        return false;
    }
    setSource(path);
    if (!_sprite) {
        return false;
    }
    setImageSize(size, true, true);
    return true;
}

// Gives a new sprite without a parent on each call, so fit can measure the picture before it
// touches the one on show.
eng::Sprite* QZImage::makeSprite() const {
    if (_source.empty()) {
        eng::Texture2D* texture = transparentTexture();
        return texture ? eng::Sprite::createWithTexture(texture) : nullptr;
    }
    return eng::Sprite::create(_source);
}

void QZImage::setSource(const std::string& path) {
    std::string previous = _source;
    // makeSprite reads _source, so the new path goes in first and the old one is put back when no
    // sprite comes of it.
    _source = path;
    eng::Sprite* made = makeSprite();
    if (!made) {
        _source = std::move(previous);
        return;
    }
    // Keeps the old sprite alive past its removal in setSprite, so that its scales can still be
    // read.
    const eng::RefPtr<eng::Sprite> old = _sprite;
    setSprite(made);
    // The old scales are carried over; the new picture is not fitted into _imageSize. With 0.5 by
    // 0.5, a new 200 x 100 picture shows as 100 x 50.
    if (old && old->getScaleX() != 1 && old->getScaleY() != 1) {
        made->setScaleX(old->getScaleX());
        made->setScaleY(old->getScaleY());
    }
}

// Of the old sprite's state only the anchor passes to the new one, from _anchorPoint. Colour,
// flips and grey drawing belong to the sprite, so they have to be set after a call that swaps it,
// fit included.
void QZImage::setSprite(eng::Sprite* sprite) {
    if (sprite && sprite != _sprite.get()) {
        // Throws for a sprite that lies elsewhere, before anything has changed.
        addChild(sprite);
        if (_sprite) {
            removeChild(_sprite.get(), true);
        }
        _sprite = sprite;
    }
    // Runs for the current sprite and for null too, and so puts the anchor, size and position
    // right again without a swap.
    if (_sprite) {
        _sprite->setAnchorPoint(_anchorPoint);
        setContentSize(_sprite->getContentSize());
        _sprite->setPosition({0, 0});
    }
}

void QZImage::setScale(float scale) {
    if (_sprite) {
        _sprite->setScale(scale);
    }
}

float QZImage::getScale() const {
    return _sprite ? _sprite->getScale() : 1;
}

float QZImage::getScaleX() const {
    return _sprite ? _sprite->getScaleX() : 1;
}

float QZImage::getScaleY() const {
    return _sprite ? _sprite->getScaleY() : 1;
}

void QZImage::setColor(const eng::Color3B& color) {
    if (_sprite) {
        _sprite->setColor(color);
    }
}

eng::Color3B QZImage::getColor() const {
    return _sprite ? _sprite->getColor() : QZUIComponent::getColor();
}

void QZImage::setFlipX(bool flipped) {
    if (_sprite) {
        _sprite->setFlippedX(flipped);
    }
}

void QZImage::setFlipY(bool flipped) {
    if (_sprite) {
        _sprite->setFlippedY(flipped);
    }
}

void QZImage::setFlip(bool flipX, bool flipY) {
    setFlipX(flipX);
    setFlipY(flipY);
}

void QZImage::setDiscolored(bool discolored) {
    if (_sprite) {
        _sprite->setGray(discolored);
    }
}

bool QZImage::getDiscolored() const {
    return _sprite && _sprite->isGray();
}

void QZImage::setAnchorPoint(const eng::Point& anchor) {
    _anchorPoint = anchor;
    if (_sprite) {
        _sprite->setAnchorPoint(anchor);
    }
}

void QZImage::setImageSize(const eng::Size& size, bool scaleContent, bool maintainAspectRatio) {
    _imageSize = size;
    // When the sizes match, the two flags passed in are not stored and the sprite keeps its scale.
    if (!_sprite || _sprite->getContentSize() != size) {
        setScaleContent(scaleContent, maintainAspectRatio);
    }
}

void QZImage::setScaleContent(bool scaleContent, bool maintainAspectRatio) {
    // Stored first, because setMaintainAspectRatio fits only while this is set. When cropping, the
    // aspect argument is ignored.
    _scaleContent = scaleContent;
    if (scaleContent) {
        setMaintainAspectRatio(maintainAspectRatio);
    } else {
        fit();
    }
}

void QZImage::setMaintainAspectRatio(bool maintainAspectRatio) {
    _maintainAspectRatio = maintainAspectRatio;
    if (_scaleContent) {
        fit();
    }
}

void QZImage::fit() {
    eng::Sprite* natural = makeSprite();
    if (!natural) {
        return;
    }
    const eng::Size size = natural->getContentSize();
    // The sides are divisors below.
    if (size.width <= 0 || size.height <= 0) {
        return;
    }
    if (_scaleContent) {
        const float scaleX = _imageSize.width / size.width;
        const float scaleY = _imageSize.height / size.height;
        if (_maintainAspectRatio) {
            // A 200 x 100 picture in a 100 x 100 image has the factors 0.5 and 1. The smaller one
            // shows it whole, as 100 x 50; without the aspect ratio it would fill 100 x 100.
            natural->setScale(std::min(scaleX, scaleY));
        } else {
            natural->setScaleX(scaleX);
            natural->setScaleY(scaleY);
        }
        setSprite(natural);
        return;
    }
    eng::log("QZImage : isScaleContent == false");
    // Cropping never enlarges and keeps whole units: a 200 x 100 picture in an image size of 120.7
    // x 150 is cut to 120 x 100.
    const eng::Rect part{{0, 0},
                         {std::trunc(std::min(size.width, _imageSize.width)),
                          std::trunc(std::min(size.height, _imageSize.height))}};
    if (eng::Sprite* cropped = eng::Sprite::createWithTexture(natural->getTexture(), part)) {
        setSprite(cropped);
    }
}

bool QZImage::isTouchInsideWithRatio(eng::Touch* touch, float ratio, bool unconditional) {
    if (!_sprite || !getParent() || !touch) {
        return false;
    }
    const eng::Point location = convertToNodeSpace(touch->getLocation());
    // The box includes the sprite's scale and lies in the image's own space, as the converted
    // location does.
    const eng::Rect box = _sprite->getBoundingBox();
    float ratioX = ratio;
    float ratioY = ratio;
    if (!unconditional) {
        const eng::Size natural = _sprite->getContentSize();
        // A sprite shown 40 wide and 100 high with a ratio of 1.5 is tested at 60 x 100: only the
        // width is below the limit of 60.
        ratioX = _ratioLimit.width > natural.width * _sprite->getScaleX() ? ratio : 1;
        ratioY = _ratioLimit.height > natural.height * _sprite->getScaleY() ? ratio : 1;
    }
    const eng::Rect test = box.scaledAboutCentre(ratioX, ratioY);
    _touchLocation = {location.x - box.origin.x, location.y - box.origin.y};
    return test.containsPoint(location);
}

void QZImage::registerScriptFunc(eng::ScriptHandler handler) {
    QZUIComponent::registerScriptFunc(std::move(handler));
    setTouchEnabled(true);
}

void QZImage::registerDoubleScriptFunc(eng::ScriptHandler handler) {
    _doubleHandler = std::move(handler);
    setTouchEnabled(true);
}

void QZImage::registerLongScriptFunc(eng::ScriptHandler handler) {
    _longHandler = std::move(handler);
    setTouchEnabled(true);
}

void QZImage::registerDataScriptFunc(eng::ScriptHandler handler, const std::string& data) {
    _dataHandler = std::move(handler);
    // onTouchEnded prefers a shared handler that is still alive, so one left here would hide the
    // handler just registered.
    _sharedDataHandler.reset();
    _data = data;
    setTouchEnabled(true);
}

void QZImage::shareDataScriptFunc(std::weak_ptr<const eng::ScriptHandler> handler, const std::string& data) {
    // Cleared so that, once the shared handler is released, a touch end does not fall back to an
    // older owned one.
    _dataHandler = eng::ScriptHandler();
    _sharedDataHandler = std::move(handler);
    _data = data;
    setTouchEnabled(true);
}

void QZImage::unregisterDataScriprFunc() {
    _dataHandler = eng::ScriptHandler();
    _sharedDataHandler.reset();
    _data.clear();
}

bool QZImage::onTouchBegan(eng::Touch* touch, eng::EventTouch*) {
    if (!touch || !isEnabled() || !isVisible() || !isRunning()) {
        return false;
    }
    // A scroll view above cuts off the touches outside what it shows.
    if (!isTouchInsideWithRatio(touch, _touchBeginRatio, false) || checkTouchInScrollView(this, touch) == 2) {
        return false;
    }
    // Keeps the image alive should the calls below release it.
    const eng::RefPtr<QZImage> self(this);
    setTouchStartPos(touch->getLocation());
    if (eng::Node* parent = getParent()) {
        parent->checkChildInfo(0, this, touch);
    }
    pushDownEvent();
    if (_doubleTapArmed && now() - _lastTapTime > kDoubleTapTime) {
        _doubleTapArmed = false;
    }
    _touchBeganTime = now();
    return true;
}

void QZImage::onTouchEnded(eng::Touch* touch, eng::EventTouch*) {
    if (!touch) {
        return;
    }
    const eng::RefPtr<QZImage> self(this);
    const std::uint32_t endTime = now();
    setTouchEndPos(touch->getLocation());
    // The parent is told before the tests below, so it also hears of ends that call no handler.
    if (eng::Node* parent = getParent(); parent && isRunning() && isVisible()) {
        parent->checkChildInfo(2, this, touch);
    }
    if (!endedNearItsStart() || !isTouchInsideWithRatio(touch, _touchEndRatio, true)) {
        _doubleTapArmed = false;
        return;
    }
    // Only an end that counts arms the detector, so that a slip does not swallow the tap after it.
    const bool doubleTap = _doubleTapArmed && endTime - _lastTapTime <= kDoubleTapTime;
    // A double tap disarms the detector, so three short taps ending 150 ms apart give a tap, a
    // double tap and a tap.
    _doubleTapArmed = !doubleTap;
    _lastTapTime = endTime;
    // The first of the two taps has already called its own handler; the double tap comes on top of
    // it.
    if (doubleTap) {
        QZMap::call(_doubleHandler, {{"self", this}});
    } else if (endTime - _touchBeganTime <= kLongPressTime) {
        QZMap::call(getTapHandler(), {{"self", this}});
    } else {
        // A long press is recognised only on release, so nothing is called while the finger is
        // held down.
        QZMap::call(_longHandler, {{"self", this}});
    }
    // Locked only now, because a handler called above may have replaced or released the shared
    // one. The lock then keeps it alive through its own call.
    const std::shared_ptr<const eng::ScriptHandler> shared = _sharedDataHandler.lock();
    QZMap::call(shared ? *shared : _dataHandler, {{"self", this}, {"data", _data}});
}

void QZImage::onTouchCancelled(eng::Touch*, eng::EventTouch*) {}
