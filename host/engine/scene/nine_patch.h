#pragma once

#include "engine/scene/sprite.h"

#include <array>
#include <string>

namespace eng {

// A sprite drawn at its content size by stretching: the cap insets, a rectangle in the texture
// rectangle's pixels from its top left corner, mark the centre, which stretches both ways; the edges
// stretch along themselves and the corners keep their size. Where the content is smaller than the caps,
// the caps shrink in proportion. Flips do not apply. Main (GL) thread.
class ENG_EXPORT NinePatch : public Sprite {
public:
    // The whole picture of the file from the texture cache, its middle third stretching both ways. Null
    // for an empty name, and for a picture that does not load.
    static NinePatch* create(const std::string& file);
    // Null for a null texture.
    static NinePatch* createWithTexture(Texture2D* texture, const Rect& rect, const Rect& capInsets);

    // Kept inside the texture rectangle.
    void setCapInsets(const Rect& capInsets);
    const Rect& getCapInsets() const { return _capInsets; }

    void draw(Renderer& renderer, const AffineTransform& transform, bool transformChanged) override;

private:
    Rect _capInsets;
    std::array<V3F_C4B_T2F_Quad, 9> _quads;
    QuadCommand _patchCommand;
};

} // namespace eng
