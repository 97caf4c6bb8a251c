/*
 * Declares a base effect and one subclass for each shader that takes parameters. An effect holds
 * plain public values, which setArguments() replaces and the setUniformLocationExtend() override
 * reads each time it uploads them. Since the renderer sees only the UniformSetter interface, a
 * draw command needs no knowledge of which effect it carries.
 */
#pragma once

#include "engine/core/color.h"
#include "engine/core/export.h"
#include "engine/core/geometry.h"
#include "engine/core/ref.h"
#include "engine/render/renderer.h"

namespace eng {

// The parameters of one fragment effect, uploaded as uniforms whenever a draw command binds its program.
// The plain effect (type 0) uploads nothing. Main (GL) thread.
class ENG_EXPORT EffectType : public Ref, public UniformSetter {
public:
    // create() takes these as plain integers, so a new effect needs a value here, a case there and
    // a subclass that passes the value to its base constructor.
    enum Type {
        kNone = 0,
        kWhite = 1,
        kOutGlow = 2,
        kUColor = 3,
        kShine = 4,
        kSpotLight = 5,
        kAlphaTest = 6
    };

    explicit EffectType(int effectType = kNone) : type(effectType) {}
    void setUniformLocationExtend(GLProgram* program) override;

    // A fresh effect of that type with its start values; null for a type outside 1 to 6.
    static RefPtr<EffectType> create(int type);
    // The process-wide plain effect.
    static EffectType* getPlain();

    // Set by the constructor and constant, so it keeps telling which subclass the object is. A
    // constant member also rules out assigning one effect to another.
    const int type;
};

class ENG_EXPORT EffectWhite : public EffectType {
public:
    EffectWhite() : EffectType(kWhite) {}
    // Stores the value as given, with no clamping; the upload passes it on unchanged.
    void setArguments(float value) { rate = value; }
    void setUniformLocationExtend(GLProgram* program) override;

    float rate = 0;
};

class ENG_EXPORT EffectOutGlow : public EffectType {
public:
    EffectOutGlow() : EffectType(kOutGlow) {}
    void setArguments(float resolutionWidth, float resolutionHeight, float glowExpand,
                      const Color3B& glowColor, float glowIntensity);
    // Texture pixels.
    void setResolution(float resolutionWidth, float resolutionHeight) {
        // Separate from setArguments() so that the size can follow another texture while the
        // glow's other values stay.
        width = resolutionWidth;
        height = resolutionHeight;
    }
    void setUniformLocationExtend(GLProgram* program) override;

    // Zero stands for a size not yet known, and the upload then sends a radius of 0.
    float width = 0;
    float height = 0;
    float expand = 0;
    Color3B color{255, 255, 255};
    float intensity = 0;
};

class ENG_EXPORT EffectUColor : public EffectType {
public:
    EffectUColor() : EffectType(kUColor) {}
    void setArguments(const Color3B& tint, float rateR, float rateG, float rateB);
    void setUniformLocationExtend(GLProgram* program) override;

    Color3B color{0, 0, 0};
    // Red, green and blue in that order, uploaded together as one three-component uniform.
    float rate[3] = {0, 0, 0};
};

class ENG_EXPORT EffectShine : public EffectType {
public:
    EffectShine() : EffectType(kShine) {}
    void setArguments(const Rect& area, const Color3B& shineColor, float shineRate);
    void setUniformLocationExtend(GLProgram* program) override;

    Rect rect;
    Color3B color{0, 0, 0};
    float rate = 0;
};

class ENG_EXPORT EffectSpotLight : public EffectType {
public:
    EffectSpotLight() : EffectType(kSpotLight) {}
    void setArguments(const Color3B& lightColor, float lightRate) {
        color = lightColor;
        rate = lightRate;
    }
    void setUniformLocationExtend(GLProgram* program) override;

    // Kept as bytes from 0 to 255 and scaled to the range 0 to 1 only at upload.
    Color3B color{0, 0, 0};
    float rate = 0;
};

class ENG_EXPORT EffectAlphaTest : public EffectType {
public:
    EffectAlphaTest() : EffectType(kAlphaTest) {}
    void setArguments(float value) { threshold = value; }
    void setUniformLocationExtend(GLProgram* program) override;

    // Uploaded under a name that GLProgram defines, unlike the other effects' names, which are
    // literals in their overrides.
    float threshold = 0;
};

} // namespace eng
