#pragma once

#include "engine/core/ref_ptr.h"
#include "engine/scene/sprite.h"

// 1 splits the image across: colour rises from the bottom. Any other value splits it down: colour grows
// from the left.
using QZGraySpriteDirection = int;

// An image partly grey and partly in colour, the coloured share being the process, from 0 to 1: the grey
// part is the sprite itself, drawn grey, and the coloured part a child sprite behind it cut from the same
// texture. Main thread.
class QZGraySprite : public eng::Sprite {
public:
    static constexpr QZGraySpriteDirection kVertical = 1;

    // Built vertical at process 0; the direction takes effect at the next setProcess. Null when the
    // image does not load.
    static QZGraySprite* create(const char* file, QZGraySpriteDirection direction);
    bool initDirection(QZGraySpriteDirection direction);
    QZGraySpriteDirection getDirection() const { return _direction; }
    // Rebuilds both parts for the share, clamped to [0, 1]; what is not a number counts as 0.
    void setProcess(float process);
    float getProcess() const { return _process; }

    // Builds both parts from the origin of the texture with the rectangle's size. On a sprite already
    // shown, the position, the other children and the anchor's place stay.
    bool initWithTexture(eng::Texture2D* texture, const eng::Rect& rect);
    bool initWithTexture(eng::Texture2D* texture);

    virtual eng::Texture2D* getFullTexture() const { return _fullTexture.get(); }
    virtual void setFullTexture(eng::Texture2D* texture) { _fullTexture = texture; }
    virtual eng::Sprite* getOriTexture() const { return _oriTexture.get(); }
    virtual void setOriTexture(eng::Sprite* sprite) { _oriTexture = sprite; }
    const eng::Rect& getRectangle() const { return _rect; }

private:
    eng::RefPtr<eng::Texture2D> _fullTexture;
    eng::RefPtr<eng::Sprite> _oriTexture;
    eng::Rect _rect;
    float _process = 0;
    QZGraySpriteDirection _direction = kVertical;
};
