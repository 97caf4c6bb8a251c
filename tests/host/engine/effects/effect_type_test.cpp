/*
 * Sets the parameters of several shader effects, uploads them and reads the uniforms back from GL
 * to compare them. Each program has to be in use before its effect uploads, since the values go to
 * the current program. Colours given in bytes arrive as fractions of 1.
 */
#include "engine/effects/effect_type.h"

#include "engine/render/gl_program.h"
#include "engine/render/program_names.h"
#include "tests/support/gl_context.h"

#include <gmock/gmock.h>

#include <vector>

namespace {

namespace names = eng::program_names;
using testing::ElementsAre;
using testing::FloatEq;

// The floats of a uniform of the program in use.
std::vector<float> uniform(eng::GLProgram* program, const char* name, int count) {
    // The count must cover all the components of the uniform, because GL writes as many as the
    // uniform has and is not told the size of the buffer.
    std::vector<float> values(static_cast<std::size_t>(count));
    glGetUniformfv(program->getProgram(), program->getUniformLocation(name), values.data());
    return values;
}

TEST(EffectUniforms, EachEffectUploadsItsParametersAsWritten) {
    support::useGLContext();
    auto* cache = eng::GLProgramCache::getInstance();
    cache->loadDefaultGLPrograms();
    cache->loadOutGlowShader();

    eng::GLProgram* glow = cache->getGLProgram(names::kOutGlow);
    glow->use();
    eng::EffectOutGlow outGlow;
    // No resolution is set yet, so the first upload runs with a size of 0. The colour part 51
    // arrives as 51 / 255 = 0.2.
    outGlow.setArguments(0, 0, 3, {255, 0, 51}, 1.5F);
    outGlow.setUniformLocationExtend(glow);
    // A size of 0 gives a radius of 0, not a division by zero.
    EXPECT_THAT(uniform(glow, "uOG_radius", 2), ElementsAre(0, 0));
    EXPECT_THAT(uniform(glow, "uOG_color", 3), ElementsAre(1, 0, FloatEq(0.2F)));
    EXPECT_THAT(uniform(glow, "uOG_intensity", 1), ElementsAre(1.5F));
    outGlow.setResolution(4, 0);
    outGlow.setUniformLocationExtend(glow);
    // A width of 4 gives 1 / 4, while the height is still 0 and gives 0, so each axis is guarded
    // by itself.
    EXPECT_THAT(uniform(glow, "uOG_radius", 2), ElementsAre(0.25F, 0));

    eng::GLProgram* tint = cache->getGLProgram(names::kUColorAt1);
    tint->use();
    eng::EffectUColor uColor;
    uColor.setArguments({0, 255, 0}, 0.5F, 0.25F, 1);
    uColor.setUniformLocationExtend(tint);
    EXPECT_THAT(uniform(tint, "u_color", 3), ElementsAre(0, 1, 0));
    EXPECT_THAT(uniform(tint, "u_rate", 3), ElementsAre(0.5F, 0.25F, 1));

    // The shine programs declare no "rect": its upload is ignored, the others arrive.
    eng::GLProgram* shine = cache->getGLProgram(names::kShine);
    shine->use();
    eng::EffectShine effectShine;
    effectShine.setArguments({{0.5F, 0.5F}, {-1, 1}}, {0, 0, 255}, 0.75F);
    effectShine.setUniformLocationExtend(shine);
    // GL reports a missing uniform as -1 and ignores uploads to that location, so one effect can
    // serve programs that lack some of its uniforms.
    EXPECT_EQ(shine->getUniformLocation("rect"), -1);
    EXPECT_THAT(uniform(shine, "color", 3), ElementsAre(0, 0, 1));
    EXPECT_THAT(uniform(shine, "rate", 1), ElementsAre(0.75F));

    eng::GLProgram* alphaTest = cache->getGLProgram(names::kAlphaTestAt2);
    alphaTest->use();
    eng::EffectAlphaTest test;
    test.setArguments(0.4F);
    test.setUniformLocationExtend(alphaTest);
    EXPECT_THAT(uniform(alphaTest, eng::GLProgram::kAlphaThresholdUniform, 1), ElementsAre(0.4F));

    // Types 0 and 7 cannot be created and give null. The plain effect, which has type 0, comes
    // from getPlain instead.
    EXPECT_EQ(eng::EffectType::create(0), nullptr);
    EXPECT_EQ(eng::EffectType::create(7), nullptr);
    EXPECT_EQ(eng::EffectType::create(eng::EffectType::kSpotLight)->type, eng::EffectType::kSpotLight);
    EXPECT_EQ(eng::EffectType::getPlain()->type, 0);
    // Empties the shared cache of the programs loaded here. The program pointers above are not
    // used after this.
    cache->purge();
}

} // namespace
