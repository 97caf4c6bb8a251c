#pragma once

#include "engine/core/export.h"
#include "engine/core/geometry.h"
#include "engine/core/ref.h"
#include "engine/render/renderer.h"
#include "engine/render/texture_2d.h"

#include <cstdint>
#include <vector>

namespace eng {

class Node;

// A texture to draw into: what is visited between begin() and end() is in the texture when end()
// returns. One point is one pixel of it. Its rows run up from the bottom, as GL draws them, so a sprite
// shows it upright only flipped vertically. Main (GL) thread.
class ENG_EXPORT RenderTexture : public Ref {
public:
    // The widest and highest texture that the library draws into: a screen needs no more.
    static constexpr int kLargestSide = 4096;

    // The whole pixels of a side, or 0 for a side below one pixel, beyond the largest or not a number.
    static int pixelsOf(double side) { return wholeUpTo(side, kLargestSide); }

    // Null when GL cannot make the texture or its frame buffer.
    static RefPtr<RenderTexture> create(int pixelsWide, int pixelsHigh);
    ~RenderTexture() override;

    // Commands added to the renderer go to the texture, until end().
    void begin();
    // Also clears the texture to that colour.
    void beginWithClear(float r, float g, float b, float a);
    // Draws the commands since begin() into the texture. Does nothing without a begin().
    void end();
    // Visits the node, in the texture's space, between a begin() and end().
    void visit(Node* node);

    // Null for an object made without create(). Its first row, t = 0, is the bottom of what was drawn:
    // a sprite shows it the right way up when flipped in y.
    Texture2D* getTexture() const { return _texture.get(); }
    // RGBA rows from the bottom.
    std::vector<std::uint8_t> readPixels() const;
    // Frame buffers alive now.
    static long getLiveCount();

private:
    RefPtr<Texture2D> _texture;
    GLuint _frameBuffer = 0;
    GroupCommand _group;
    bool _open = false;
    bool _clears = false;
    float _clearColor[4] = {};
};

} // namespace eng
