/*
 * Draws a sprite at a height added to the parent's transform on each visit, so its own position
 * stays as set, and switches it to the whole of a new texture.
 */
#include "animation/flash/flash_sprite.h"

void FlashSprite::setRelatedY(float relatedY) {
    _liftChanged = _liftChanged || relatedY != _relatedY;
    _relatedY = relatedY;
}

void FlashSprite::initTexture(eng::Texture2D* texture) {
    if (!isVisible()) {
        setVisible(true);
    }
    if (!texture || texture == getTexture()) {
        return;
    }
    setTexture(texture);
    const eng::Size size = texture->getContentSize();
    setTextureRect({{0, 0}, size});
    if (_relatedY != 0) {
        setGlobalZOrder(_relatedY > 0 ? 1 : -1);
    }
}

void FlashSprite::visit(eng::Renderer& renderer, const eng::AffineTransform& parentTransform,
                        bool parentChanged) {
    // A new lift moves the sprite even when nothing above it moved, so it is reported as a parent
    // change, once.
    const bool changed = parentChanged || _liftChanged;
    _liftChanged = false;
    if (_relatedY > 0) {
        Sprite::visit(renderer, parentTransform.then(eng::AffineTransform::translation(0, _relatedY)),
                      changed);
    } else {
        Sprite::visit(renderer, parentTransform, changed);
    }
}
