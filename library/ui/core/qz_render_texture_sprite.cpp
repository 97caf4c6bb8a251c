/*
 * Shows a render texture upright by negating each y scale passed to its setters; create() starts
 * it at -1, and setScale() uses the same override.
 */
#include "ui/core/qz_render_texture_sprite.h"

QZRenderTextureSprite* QZRenderTextureSprite::create(eng::Texture2D* texture) {
    auto sprite = eng::makeRef<QZRenderTextureSprite>();
    if (!sprite->initWithTexture(texture)) {
        return nullptr;
    }
    sprite->setScaleY(1);
    return eng::autoreleased(sprite);
}

void QZRenderTextureSprite::setScaleY(float scale) {
    Sprite::setScaleY(-scale);
}

void QZRenderTextureSprite::setScale(float scale) {
    setScaleY(scale);
    setScaleX(scale);
}
