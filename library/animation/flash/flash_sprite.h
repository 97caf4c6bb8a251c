#pragma once

#include "engine/scene/sprite.h"

// The sprite of an image element of a keyframe animation. It can be lifted by a pseudo-3D height: a
// positive relatedY draws it, with its children, that many points higher in the world, whatever the
// rotation and scale above it. Main thread.
class FlashSprite : public eng::Sprite {
public:
    static FlashSprite* create() { return eng::autoreleased(eng::makeRef<FlashSprite>()); }

    // Points; a sign other than 0 also decides the side of the group that initTexture() puts it on.
    void setRelatedY(float relatedY);
    float getRelatedY() const { return _relatedY; }

    // Shows the sprite, and the whole of `texture` when that differs from its own; then a positive
    // relatedY draws it above the other commands of its group, a negative one below. Null hides nothing
    // and shows nothing.
    void initTexture(eng::Texture2D* texture);

    void visit(eng::Renderer& renderer, const eng::AffineTransform& parentTransform,
               bool parentChanged) override;

private:
    float _relatedY = 0;
    // The lift differs from the last visit's.
    bool _liftChanged = false;
};
