/*
 * Bakes the glow of one sprite and keeps it in step with the settings. Each setter stores its
 * value and, once _ready is set, calls updateGlowEffect, which drops the old glow node with its
 * render target and builds both anew. The pulse takes another path: the scheduler calls
 * filterAnimation, which only scales the finished glow node. _pulseScale outlives a rebuild, so a
 * setting changed in mid-pulse keeps the glow at its current scale.
 */
#include "ui/core/qz_glow_filter.h"

#include "engine/core/scheduler.h"

#include <cmath>
#include <numbers>

namespace {

// One copy for every 10 degrees of the circle. updateGlowEffect multiplies the index by 10, so
// another count needs another step there.
constexpr int kCopies = 36;
constexpr float kPulseStep = 0.005F;
constexpr float kPulseLargest = 1.07F;
constexpr float kPulseInterval = 0.05F;

} // namespace

QZGlowFilter* QZGlowFilter::create(eng::Sprite* sprite, int width, const eng::Color3B& color,
                                   unsigned char opacity) {
    auto filter = eng::makeRef<QZGlowFilter>();
    return filter->initWithSprite(sprite, width, color, opacity) ? eng::autoreleased(filter) : nullptr;
}

QZGlowFilter::~QZGlowFilter() = default;

bool QZGlowFilter::initWithSprite(eng::Sprite* sprite, int width, const eng::Color3B& color,
                                  unsigned char opacity) {
    QZUIComponent::init();
    setTouchEnabled(false);
    setFilterSprite(sprite);
    setShadowWidth(static_cast<float>(width));
    setShadowColor(color);
    setShadowOpacity(opacity);
    // The setters above draw nothing while _ready is false, so creation draws the glow once
    // instead of after each setting.
    _ready = true;
    // A sprite that already has a parent stays there; a loose one becomes a child at order 0, in
    // front of the glow at -1.
    if (sprite && _filterSprite.get() == sprite && !sprite->getParent()) {
        addChild(sprite, 0);
    }
    if (sprite) {
        updateGlowEffect();
    }
    return true;
}

void QZGlowFilter::setFilterSprite(eng::Sprite* sprite) {
    if (!sprite || _filterSprite) {
        return;
    }
    _filterSprite = sprite;
    if (_ready) {
        updateGlowEffect();
    }
}

void QZGlowFilter::setShadowWidth(float width) {
    _shadowWidth = width;
    if (_ready) {
        updateGlowEffect();
    }
}

void QZGlowFilter::setShadowColor(const eng::Color3B& color) {
    _shadowColor = color;
    if (_ready) {
        updateGlowEffect();
    }
}

void QZGlowFilter::setShadowOpacity(unsigned char opacity) {
    _shadowOpacity = opacity;
    if (_ready) {
        updateGlowEffect();
    }
}

void QZGlowFilter::removeGlow() {
    if (_glowSprite) {
        _glowSprite->removeFromParent(true);
    }
    _glowSprite = nullptr;
    _target = nullptr;
}

void QZGlowFilter::updateGlowEffect() {
    const float w = _shadowWidth;
    // The negated comparison also turns away a width that is not a number, which w < 0 would let
    // through.
    if (!(w >= 0) || !_filterSprite) {
        return;
    }
    removeGlow();
    eng::Texture2D* texture = _filterSprite->getTexture();
    if (!texture) {
        return;
    }
    const eng::Size size = texture->getContentSize();
    // A margin of w on each side makes room for the shifted copies: a 100 x 50 texture with a
    // width of 5 asks for 110 x 60.
    const int wide = eng::RenderTexture::pixelsOf(size.width + 2.0 * w);
    const int high = eng::RenderTexture::pixelsOf(size.height + 2.0 * w);
    if (wide == 0 || high == 0) {
        return;
    }
    _target = eng::RenderTexture::create(wide, high);
    if (!_target) {
        return;
    }
    const eng::Point anchor = _filterSprite->getAnchorPoint();
    const eng::Point base{size.width * anchor.x + w, size.height * anchor.y + w};
    ++_renders;
    _target->beginWithClear(0, 0, 0, 0);
    for (int copy = 0; copy < kCopies; ++copy) {
        const float angle = static_cast<float>(copy * 10) * std::numbers::pi_v<float> / 180;
        eng::Sprite* shadow = eng::Sprite::createWithTexture(texture);
        if (!shadow) {
            continue;
        }
        // Copy 0 is shifted straight up by w, copy 9, at 90 degrees, to the right, and copy 18
        // down.
        shadow->setPosition({base.x + std::sin(angle) * w, base.y + std::cos(angle) * w});
        shadow->setBlendFunc({GL_SRC_ALPHA, GL_ONE});
        shadow->setColor(_shadowColor);
        shadow->setOpacity(_shadowOpacity);
        _target->visit(shadow);
    }
    _target->end();
    _glowSprite = eng::Sprite::createWithTexture(_target->getTexture());
    if (!_glowSprite) {
        _target = nullptr;
        return;
    }
    // The texture's rows run up from the bottom.
    _glowSprite->setFlippedY(true);
    // The sprite's anchor lies at `base` in the glow, which therefore sits on the sprite wherever it is.
    _glowSprite->setAnchorPoint({base.x / static_cast<float>(wide), base.y / static_cast<float>(high)});
    _glowSprite->setScale(_pulseScale);
    _glowSprite->setPosition(_filterSprite->getPosition());
    addChild(_glowSprite.get(), -1);
}

// Overwrites the width, which unloadAnimation does not restore. The job starts paused on a node
// that is not running.
void QZGlowFilter::loadAnimation() {
    setShadowWidth(0.1F);
    eng::Scheduler::getInstance()->schedule(this, &QZGlowFilter::filterAnimation,
                                            {.interval = kPulseInterval, .paused = !isRunning()});
}

void QZGlowFilter::unloadAnimation() {
    eng::Scheduler::getInstance()->unschedule(this, &QZGlowFilter::filterAnimation);
}

void QZGlowFilter::filterAnimation(float) {
    _pulseScale += kPulseStep;
    if (_pulseScale <= kPulseLargest) {
        if (_glowSprite) {
            _glowSprite->setScale(_pulseScale);
        }
    } else {
        // Only the counter goes back; the node keeps its last scale until the next tick sets it to
        // 1.005.
        _pulseScale = 1;
    }
}
