#pragma once

#include "engine/core/export.h"
#include "engine/effects/effect_type.h"
#include "engine/render/renderer.h"

namespace eng {

class Texture2D;

// One fragment effect on a textured node: owns it, switches it on and off, checks parameter changes and
// picks the node's program by effect type and the texture's append type. Main (GL) thread.
class ENG_EXPORT EffectBase {
public:
    virtual ~EffectBase() = default;

    virtual void setBlendFunc(const BlendFunc& blend) = 0;
    virtual const BlendFunc& getBlendFunc() const = 0;
    virtual Texture2D* getTexture() const = 0;
    // Keeps an out-glow's resolution with the node's texture; nodes call it after changing their texture.
    virtual void setTexture(Texture2D* texture);

    // Switching to another type discards the old effect and its parameters; the same type keeps them.
    virtual void setEffectEnable(bool enable, int type);
    virtual void setEffectOutGlow(float expand, const Color3B& color, float intensity);
    virtual void setEffectWhiteRate(float rate);
    virtual void setEffectUColor(const Color3B& color, float rateR, float rateG, float rateB);
    virtual void setEffectShine(const Rect& rect, const Color3B& color, float rate);
    virtual void setEffectSpotLight(const Color3B& color, float rate);
    virtual void setEffectAlphaTest(float threshold);
    // Gives the node the program of its effect, if it has an effect and a texture.
    virtual void _updateEffectShaderWithNode(EffectBase* node);
    virtual void updateEffectShader() = 0;
    virtual void _updateOutGlow();

    bool isEffectEnabled() const { return _effectEnabled; }
    // Null while off, or on with a type that has no effect object.
    EffectType* getEffect() const { return _effect.get(); }

    // The program of an effect type over a texture of that append type; the plain one where the cache
    // has no program of the effect.
    static GLProgram* selectProgram(int effectType, int appendType);
    static GLProgram* plainProgram(int appendType);

protected:
    virtual void setEffectProgram(GLProgram* program) = 0;

private:
    // The effect, when it has that type.
    template <class Effect>
    Effect* current(int type) const {
        return _effect && _effect->type == type ? static_cast<Effect*>(_effect.get()) : nullptr;
    }

    bool _effectEnabled = false;
    RefPtr<EffectType> _effect;
};

} // namespace eng
