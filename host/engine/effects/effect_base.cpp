#include "engine/effects/effect_base.h"

#include "engine/render/gl_program.h"
#include "engine/render/program_names.h"
#include "engine/render/texture_2d.h"

namespace eng {

namespace names = program_names;

namespace {

bool inUnit(float value) {
    return value >= 0 && value <= 1;
}

const char* byAppendType(int appendType, const char* plain, const char* at1, const char* at2) {
    return appendType == Texture2D::kSideBySide ? at1 : appendType == Texture2D::kStacked ? at2 : plain;
}

} // namespace

void EffectBase::setTexture(Texture2D*) {
    _updateOutGlow();
}

void EffectBase::setEffectEnable(bool enable, int type) {
    if (enable != _effectEnabled) {
        _effectEnabled = enable;
        _effect = nullptr;
    } else if (_effect) {
        if (_effect->type == type) {
            return;
        }
        _effect = nullptr;
    } else if (!_effectEnabled) {
        updateEffectShader();
        return;
    }
    if (_effectEnabled) {
        _effect = EffectType::create(type);
    }
    updateEffectShader();
}

void EffectBase::setEffectOutGlow(float expand, const Color3B& color, float intensity) {
    auto* effect = current<EffectOutGlow>(EffectType::kOutGlow);
    Texture2D* texture = getTexture();
    if (!effect || !texture) {
        return;
    }
    const Size size = texture->getContentSizeInPixels();
    effect->setArguments(size.width, size.height, expand, color, intensity);
}

void EffectBase::setEffectWhiteRate(float rate) {
    if (auto* effect = current<EffectWhite>(EffectType::kWhite); effect && inUnit(rate)) {
        effect->setArguments(rate);
    }
}

void EffectBase::setEffectUColor(const Color3B& color, float rateR, float rateG, float rateB) {
    auto* effect = current<EffectUColor>(EffectType::kUColor);
    if (effect && inUnit(rateR) && inUnit(rateG) && inUnit(rateB)) {
        effect->setArguments(color, rateR, rateG, rateB);
    }
}

void EffectBase::setEffectShine(const Rect& rect, const Color3B& color, float rate) {
    auto* effect = current<EffectShine>(EffectType::kShine);
    const auto inSigned = [](float value) { return value >= -1 && value <= 1; };
    if (effect && inUnit(rect.origin.x) && inUnit(rect.origin.y) && inSigned(rect.size.width) &&
        inSigned(rect.size.height) && inUnit(rate)) {
        effect->setArguments(rect, color, rate);
    }
}

void EffectBase::setEffectSpotLight(const Color3B& color, float rate) {
    if (auto* effect = current<EffectSpotLight>(EffectType::kSpotLight); effect && rate >= 0) {
        effect->setArguments(color, rate);
    }
}

void EffectBase::setEffectAlphaTest(float threshold) {
    if (auto* effect = current<EffectAlphaTest>(EffectType::kAlphaTest)) {
        effect->setArguments(threshold);
    }
}

void EffectBase::_updateEffectShaderWithNode(EffectBase* node) {
    Texture2D* texture = node->getTexture();
    if (!node->_effect || !texture) {
        return;
    }
    node->setEffectProgram(selectProgram(node->_effect->type, texture->getAppendType()));
}

void EffectBase::_updateOutGlow() {
    auto* effect = current<EffectOutGlow>(EffectType::kOutGlow);
    if (Texture2D* texture = getTexture(); effect && texture) {
        const Size size = texture->getContentSizeInPixels();
        effect->setResolution(size.width, size.height);
    }
}

GLProgram* EffectBase::plainProgram(int appendType) {
    return GLProgramCache::getInstance()->getGLProgram(
        byAppendType(appendType, names::kTextureColor, names::kTextureColorAt1, names::kTextureColorAt2));
}

GLProgram* EffectBase::selectProgram(int effectType, int appendType) {
    // By effect type from 1: the programs for a plain texture and for append types 1 and 2.
    static constexpr const char* kPrograms[][3] = {
        {names::kWhite, names::kWhiteAt1, names::kWhiteAt2},
        {names::kOutGlow, names::kOutGlowAt1, names::kOutGlowAt2},
        {names::kUColor, names::kUColorAt1, names::kUColorAt2},
        {names::kShine, names::kShineAt1, names::kShineAt2},
        {names::kSpotLight, names::kSpotLightAt1, names::kSpotLightAt2},
        {names::kAlphaTest, names::kAlphaTestAt1, names::kAlphaTestAt2},
    };
    GLProgram* program = nullptr;
    if (effectType >= EffectType::kWhite && effectType <= EffectType::kAlphaTest) {
        const auto& keys = kPrograms[effectType - 1];
        program =
            GLProgramCache::getInstance()->getGLProgram(byAppendType(appendType, keys[0], keys[1], keys[2]));
    }
    return program ? program : plainProgram(appendType);
}

} // namespace eng
