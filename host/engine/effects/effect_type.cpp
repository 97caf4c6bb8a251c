/*
 * Makes effects by type number and copies their stored parameters into the uniforms of a GL
 * program. Setters only keep values in the object; nothing reaches GL until
 * setUniformLocationExtend() runs with a program, so a changed parameter shows at the next upload.
 * The uniform names are plain strings and have to match those the fragment shaders declare.
 */
#include "engine/effects/effect_type.h"

#include "engine/render/gl_program.h"

namespace eng {

namespace {

float unit(std::uint8_t channel) {
    // Maps 0 to 0, 51 to 0.2 and 255 to 1.
    return static_cast<float>(channel) / 255.0F;
}

void setColor(GLProgram* program, const char* name, const Color3B& color) {
    program->setUniform(name, unit(color.r), unit(color.g), unit(color.b));
}

} // namespace

void EffectType::setUniformLocationExtend(GLProgram*) {}

RefPtr<EffectType> EffectType::create(int type) {
    // Type 0 is a valid effect type but ends in the default branch as well; the plain effect comes
    // from getPlain() instead.
    switch (type) {
    case kWhite:
        return makeRef<EffectWhite>();
    case kOutGlow:
        return makeRef<EffectOutGlow>();
    case kUColor:
        return makeRef<EffectUColor>();
    case kShine:
        return makeRef<EffectShine>();
    case kSpotLight:
        return makeRef<EffectSpotLight>();
    case kAlphaTest:
        return makeRef<EffectAlphaTest>();
    default:
        return nullptr;
    }
}

EffectType* EffectType::getPlain() {
    // Built at the first call and shared by every caller from then on.
    static EffectType* const plain = new EffectType(kNone);
    return plain;
}

void EffectWhite::setUniformLocationExtend(GLProgram* program) {
    program->setUniform("a_white_rate", rate);
}

void EffectOutGlow::setArguments(float resolutionWidth, float resolutionHeight, float glowExpand,
                                 const Color3B& glowColor, float glowIntensity) {
    setResolution(resolutionWidth, resolutionHeight);
    expand = glowExpand;
    color = glowColor;
    intensity = glowIntensity;
}

void EffectOutGlow::setUniformLocationExtend(GLProgram* program) {
    // The reciprocal of the size is one texture pixel in texture coordinates: 200 by 100 gives
    // 0.005 and 0.01. A size that has not been set is 0 and uploads 0 instead of dividing by it.
    program->setUniform("uOG_radius", width == 0 ? 0 : 1 / width, height == 0 ? 0 : 1 / height);
    program->setUniform("uOG_expand", expand);
    setColor(program, "uOG_color", color);
    program->setUniform("uOG_intensity", intensity);
}

void EffectUColor::setArguments(const Color3B& tint, float rateR, float rateG, float rateB) {
    color = tint;
    rate[0] = rateR;
    rate[1] = rateG;
    rate[2] = rateB;
}

void EffectUColor::setUniformLocationExtend(GLProgram* program) {
    setColor(program, "u_color", color);
    program->setUniform("u_rate", rate[0], rate[1], rate[2]);
}

void EffectShine::setArguments(const Rect& area, const Color3B& shineColor, float shineRate) {
    rect = area;
    color = shineColor;
    rate = shineRate;
}

void EffectShine::setUniformLocationExtend(GLProgram* program) {
    // One four-component uniform in the order x, y, width, height.
    program->setUniform("rect", rect.origin.x, rect.origin.y, rect.size.width, rect.size.height);
    setColor(program, "color", color);
    program->setUniform("rate", rate);
}

void EffectSpotLight::setUniformLocationExtend(GLProgram* program) {
    setColor(program, "color", color);
    program->setUniform("rate", rate);
}

void EffectAlphaTest::setUniformLocationExtend(GLProgram* program) {
    program->setUniform(GLProgram::kAlphaThresholdUniform, threshold);
}

} // namespace eng
