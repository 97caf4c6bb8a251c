#pragma once

#include "engine/core/export.h"
#include "engine/effects/effect_base.h"
#include "engine/render/renderer.h"
#include "engine/render/texture_2d.h"
#include "engine/scene/node.h"
#include "engine/scene/sprite_frame.h"

namespace eng {

// A rectangle of a texture, anchored at its centre, tinted by its displayed colour and opacity. The
// rectangle is in texture pixels from the top left corner, as the image's rows run; for a texture of two
// halves it lies in the colour half. A sprite without a texture draws nothing. Main (GL) thread.
class ENG_EXPORT Sprite : public Node, public EffectBase {
public:
    Sprite();

    // The image file through the texture cache, with its fallbacks; null when none of them loads.
    static Sprite* create(const std::string& file);
    // The whole colour part of the texture; null when `texture` is null.
    static Sprite* createWithTexture(Texture2D* texture);
    static Sprite* createWithTexture(Texture2D* texture, const Rect& rect);

    // Null for a null frame.
    static Sprite* createWithSpriteFrame(SpriteFrame* frame);
    // For a name that the frame cache does not know, a sprite of the default loading image; null when
    // there is none.
    static Sprite* createWithSpriteFrameName(const std::string& name);
    // Takes the frame's texture and rectangle; nothing for a null frame.
    void setSpriteFrame(SpriteFrame* frame);

    bool initWithTexture(Texture2D* texture);
    bool initWithTexture(Texture2D* texture, const Rect& rect);

    // Keeps the rectangle; a null texture leaves the sprite without one.
    void setTexture(Texture2D* texture) override;
    Texture2D* getTexture() const override { return _texture.get(); }
    // The content size becomes the rectangle's size.
    void setTextureRect(const Rect& rect);
    const Rect& getTextureRect() const { return _rect; }

    void setBlendFunc(const BlendFunc& blend) override { _blend = blend; }
    const BlendFunc& getBlendFunc() const override { return _blend; }

    void setFlippedX(bool flipped);
    bool isFlippedX() const { return _flippedX; }
    void setFlippedY(bool flipped);
    bool isFlippedY() const { return _flippedY; }

    // Draws the texture's luminance, leaving any effect aside until grey is switched off.
    void setGray(bool gray);
    bool isGray() const { return _gray; }

    // Tile-texture mode: while it is on, the texture, and every texture set later, samples its nearest
    // pixel, so that tiles cut from one image show no seams. The filter belongs to the texture, so every
    // sprite that draws it sees the change; switching the mode off puts linear filtering back.
    void setSPXTexFilterMode(bool on);
    bool getSPXTexFilterMode() const { return _tileMode; }

    void setShaderWhiteEnabled(bool enabled) { setEffectEnable(enabled, EffectType::kWhite); }
    void setShaderUColorEnabled(bool enabled) { setEffectEnable(enabled, EffectType::kUColor); }
    void setShaderShineEnabled(bool enabled) { setEffectEnable(enabled, EffectType::kShine); }
    void setShaderSpotLightEnabled(bool enabled) { setEffectEnable(enabled, EffectType::kSpotLight); }
    void setShaderAlphaTestEnabled(bool enabled) { setEffectEnable(enabled, EffectType::kAlphaTest); }
    void setShaderWhiteRate(float rate) { setEffectWhiteRate(rate); }

    void updateEffectShader() override;
    GLProgram* getGLProgram() const { return _program.get(); }

    void draw(Renderer& renderer, const AffineTransform& transform, bool transformChanged) override;

    // The texture's corners for its rectangle and flips, and the vertex colour, as drawn.
    const V3F_C4B_T2F_Quad& getQuad() const { return _quad; }

protected:
    void setEffectProgram(GLProgram* program) override { _program = program; }

private:
    void updateTextureCoordinates();
    void updateColor();

    RefPtr<Texture2D> _texture;
    RefPtr<GLProgram> _program;
    Rect _rect;
    BlendFunc _blend = kBlendAlphaPremultiplied;
    bool _flippedX = false;
    bool _flippedY = false;
    bool _gray = false;
    bool _tileMode = false;
    bool _quadDirty = true;
    V3F_C4B_T2F_Quad _quad;
    QuadCommand _command;
};

} // namespace eng
