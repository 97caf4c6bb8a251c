#pragma once

#include "engine/core/export.h"
#include "engine/effects/effect_base.h"
#include "engine/render/renderer.h"
#include "engine/render/texture_2d.h"
#include "engine/scene/node.h"

#include <vector>

namespace eng {

// Quads of items of one texture, drawn as one quad command, tinted by the displayed colour and opacity.
// Items are counted from the top left of the texture's colour part, row by row. Main (GL) thread.
class ENG_EXPORT AtlasNode : public Node, public EffectBase {
public:
    AtlasNode();

    // Items of `itemWidth` by `itemHeight` texture pixels; false for a null texture or an empty item.
    bool initWithTexture(Texture2D* texture, int itemWidth, int itemHeight);

    void setTexture(Texture2D* texture) override;
    Texture2D* getTexture() const override { return _texture.get(); }
    void setBlendFunc(const BlendFunc& blend) override { _blend = blend; }
    const BlendFunc& getBlendFunc() const override { return _blend; }

    int getItemWidth() const { return _itemWidth; }
    int getItemHeight() const { return _itemHeight; }
    // Items in a row of the texture.
    int getItemsPerRow() const;

    // Pixels of the texture's colour part; nothing without a texture.
    Size getColourPixels() const;

    // Drops every quad.
    void clearQuads();
    // A quad of item `index` with its lower left corner at `origin` in the content; nothing for an item
    // outside the texture.
    void addItemQuad(int index, const Point& origin);
    // A quad of that rectangle of the colour part, its top left from the part's top left in pixels, with
    // its lower left corner at `origin` in the content, one point to a pixel. The caller keeps it inside.
    void addRectQuad(const Rect& pixels, const Point& origin);
    std::size_t getQuadCount() const { return _quads.size(); }

    void updateEffectShader() override;
    GLProgram* getGLProgram() const { return _program.get(); }

    void draw(Renderer& renderer, const AffineTransform& transform, bool transformChanged) override;

protected:
    void setEffectProgram(GLProgram* program) override { _program = program; }

private:
    RefPtr<Texture2D> _texture;
    RefPtr<GLProgram> _program;
    BlendFunc _blend = kBlendAlphaPremultiplied;
    int _itemWidth = 0;
    int _itemHeight = 0;
    // In the content; moved into the world when drawn.
    std::vector<V3F_C4B_T2F_Quad> _quads;
    std::vector<V3F_C4B_T2F_Quad> _worldQuads;
    QuadCommand _command;
};

} // namespace eng
