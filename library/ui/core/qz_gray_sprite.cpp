/*
 * Cuts one texture rectangle into a grey and a coloured part that meet at a moving edge. Both
 * setProcess and the one-argument initWithTexture end in the two-argument one, which cuts the
 * sprite itself again and replaces its child, reading the stored process and direction.
 */
#include "ui/core/qz_gray_sprite.h"

#include "engine/textures/texture_cache.h"

#include <algorithm>
#include <cmath>

QZGraySprite* QZGraySprite::create(const char* file, QZGraySpriteDirection direction) {
    if (!file) {
        return nullptr;
    }
    auto sprite = eng::makeRef<QZGraySprite>();
    if (!sprite->initWithTexture(eng::TextureCache::getInstance()->addImage(file))) {
        return nullptr;
    }
    sprite->initDirection(direction);
    return eng::autoreleased(sprite);
}

bool QZGraySprite::initDirection(QZGraySpriteDirection direction) {
    _direction = direction;
    return true;
}

void QZGraySprite::setProcess(float process) {
    _process = std::isnan(process) ? 0 : std::clamp(process, 0.0F, 1.0F);
    // Before a texture is set this returns false, and only the process is stored.
    initWithTexture(_fullTexture.get(), _rect);
}

// The rectangle that a plain sprite of the texture shows: for a texture of two parts, its colour part.
bool QZGraySprite::initWithTexture(eng::Texture2D* texture) {
    if (!Sprite::initWithTexture(texture)) {
        return false;
    }
    return initWithTexture(texture, {{0, 0}, getTextureRect().size});
}

bool QZGraySprite::initWithTexture(eng::Texture2D* texture, const eng::Rect& rect) {
    if (!texture) {
        return false;
    }
    // Held while the parts are rebuilt: the texture may be the one this replaces.
    const eng::RefPtr<eng::Texture2D> kept(texture);
    setFullTexture(texture);
    _rect = rect;
    const float w = rect.size.width;
    const float h = rect.size.height;
    const float p = _process;
    const bool vertical = _direction == kVertical;
    // At 100 x 40 and process 0.25, vertical: grey is the upper 30 rows, colour the 10 from y =
    // 30. Otherwise grey starts at x = 25 and is 75 wide.
    const eng::Rect grey =
        vertical ? eng::Rect{{0, 0}, {w, (1 - p) * h}} : eng::Rect{{w * p, 0}, {w * (1 - p), h}};
    if (!Sprite::initWithTexture(texture, grey)) {
        return false;
    }
    // The corner that stays put as the share changes: top left when vertical, else bottom right.
    const eng::Point anchor = vertical ? eng::Point{0, 1} : eng::Point{1, 0};
    setAnchorPoint(anchor);
    setGray(true);
    // Without this, each rebuild would add another coloured child.
    if (_oriTexture) {
        _oriTexture->removeFromParent(false);
    }
    const eng::Rect colour =
        vertical ? eng::Rect{{0, (1 - p) * h}, {w, p * h}} : eng::Rect{{0, 0}, {w * p, h}};
    eng::Sprite* part = eng::Sprite::createWithTexture(texture, colour);
    setOriTexture(part);
    if (part) {
        part->setAnchorPoint(anchor);
        // This is the grey part's lower left corner, so the coloured part hangs from its bottom
        // edge or ends at its left edge.
        part->setPosition({0, 0});
        addChild(part, -1);
    }
    return true;
}
