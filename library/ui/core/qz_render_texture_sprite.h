#pragma once

#include "engine/scene/sprite.h"

// A sprite that shows a render texture the right way up: its scale in y is always mirrored. Main thread.
class QZRenderTextureSprite : public eng::Sprite {
public:
    // Null for a null texture.
    static QZRenderTextureSprite* create(eng::Texture2D* texture);
    bool init() { return true; }

    // The scale in y becomes −scale.
    void setScaleY(float scale) override;
    // −scale in y, scale in x.
    void setScale(float scale) override;
};
