/*
 * Checks the shader programs by computing on the CPU what each should output and comparing that
 * with what the GPU wrote. Alpha reaches a program in one of three append types: inside the colour
 * texel (0), in a second half to the right (1) or in a second half above (2). effects() pairs the
 * three program names of an effect with a function that sets its uniforms and a function that
 * gives the expected colour. The test builds one image per append type, and that same image feeds
 * both the texture and the formulas. Each effect is then drawn as one quad and read back pixel by
 * pixel. The GL context and the program cache are shared by the whole suite, and the context has
 * to exist before the programs are loaded.
 */
#include "engine/render/gl_program.h"
#include "engine/render/program_names.h"
#include "engine/render/renderer.h"
#include "engine/render/texture_2d.h"
#include "tests/support/gl_context.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <sstream>

// Each program is drawn over a 16x16 target from a texture of 4x4 texels (sampled at the nearest texel),
// and every pixel is compared with the formula computed here.
namespace {

namespace names = eng::program_names;
using eng::GLProgram;
using eng::Texture2D;

constexpr int kTarget = 16;
constexpr int kTexels = 4;

struct Vec4 {
    float r = 0, g = 0, b = 0, a = 0;
};
struct Vec2 {
    float x = 0, y = 0;
};

Vec4 times(const Vec4& p, const Vec4& q) {
    return {p.r * q.r, p.g * q.g, p.b * q.b, p.a * q.a};
}
// With t at 0 the result is a and with t at 1 it is b. t is not clamped.
float mix(float a, float b, float t) {
    return a + (b - a) * t;
}

// The texture of an append type, texel by texel from the bottom row, and nearest sampling of it.
struct Image {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;

    // Takes coordinates over the whole image, both halves included. The clamp matters at exactly
    // 1: with width 4, floor(1 * 4) is 4, one past the last column, and becomes 3.
    Vec4 at(Vec2 p) const {
        const int x = std::clamp(static_cast<int>(std::floor(p.x * width)), 0, width - 1);
        const int y = std::clamp(static_cast<int>(std::floor(p.y * height)), 0, height - 1);
        const std::uint8_t* texel = &rgba[(static_cast<std::size_t>(y) * width + x) * 4];
        return {texel[0] / 255.0F, texel[1] / 255.0F, texel[2] / 255.0F, texel[3] / 255.0F};
    }
};

// Alphas on both sides of the programs' thresholds (0.2, 0.3 and 0.9).
constexpr std::uint8_t kAlphas[] = {0, 40, 128, 240, 255};

// Colour texels with varied channels; for append types 1 and 2, the alpha half holds the alpha in red
// and another value in its alpha channel, so that reading the wrong channel shows.
Image makeImage(int appendType) {
    Image image;
    // The second half doubles one dimension only: 8x4 for append type 1, 4x8 for type 2.
    image.width = appendType == 1 ? 2 * kTexels : kTexels;
    image.height = appendType == 2 ? 2 * kTexels : kTexels;
    image.rgba.resize(static_cast<std::size_t>(image.width) * image.height * 4);
    auto put = [&](int x, int y, std::array<std::uint8_t, 4> texel) {
        std::copy(texel.begin(), texel.end(),
                  &image.rgba[(static_cast<std::size_t>(y) * image.width + x) * 4]);
    };
    for (int y = 0; y < kTexels; ++y) {
        for (int x = 0; x < kTexels; ++x) {
            // Red depends on the column only (40, 100, 160, 220) and green on the row only (220,
            // 170, 120, 70), so a swapped axis or a flipped image changes the result.
            const auto r = static_cast<std::uint8_t>(40 + 60 * x);
            const auto g = static_cast<std::uint8_t>(220 - 50 * y);
            const auto b = static_cast<std::uint8_t>((x * y * 37 + 20) % 256);
            // Stepping by 4 per row through a cycle of 5 shifts the alphas by one column each row,
            // so all five values occur in a 4x4 image and no column has a constant alpha.
            const std::uint8_t alpha = kAlphas[(x + 4 * y) % 5];
            if (appendType == 0) {
                put(x, y, {r, g, b, alpha});
            } else {
                // The 77 is a decoy: texel() replaces it with the red of the alpha half, so a
                // program that takes alpha from the colour half fails the comparison.
                put(x, y, {r, g, b, 77});
                const std::array<std::uint8_t, 4> half = {alpha, 13, 200,
                                                          static_cast<std::uint8_t>(255 - alpha)};
                appendType == 1 ? put(x + kTexels, y, half) : put(x, y + kTexels, half);
            }
        }
    }
    return image;
}

// The colour and alpha coordinates of an append type.
Vec2 colourAt(int appendType, Vec2 p) {
    // Squeezes the coordinate into the colour half. For type 1, x = 0.53125 becomes 0.265625,
    // which is column 2 of 8; alphaAt() gives 0.765625, column 6, the alpha stored for that same
    // texel.
    return appendType == 1 ? Vec2{p.x / 2, p.y} : appendType == 2 ? Vec2{p.x, p.y / 2} : p;
}
Vec2 alphaAt(int appendType, Vec2 p) {
    return appendType == 1 ? Vec2{p.x / 2 + 0.5F, p.y} : appendType == 2 ? Vec2{p.x, p.y / 2 + 0.5F} : p;
}
// (rgb, a) of the colour and its alpha: the alpha half's red channel for append types 1 and 2.
Vec4 texel(const Image& image, int appendType, Vec2 p) {
    if (appendType == 0) {
        return image.at(p);
    }
    Vec4 colour = image.at(colourAt(appendType, p));
    colour.a = image.at(alphaAt(appendType, p)).r;
    return colour;
}

// Has to match the bytes of the quad's vertex colour in the test. The four channels differ, so a
// program that skips or swaps one of them is noticed.
const Vec4 kVertexColour = {255 / 255.0F, 204 / 255.0F, 153 / 255.0F, 240 / 255.0F};

// One effect in its three variants. The names are indexed by append type, so their order in each
// initialiser has to be 0, 1, 2.
struct Effect {
    const char* names[3];
    // The uniforms of the effect, on the program in use.
    std::function<void(GLProgram*)> upload;
    // The expected output, or nothing where the fragment is discarded.
    std::function<std::optional<Vec4>(const Image&, int appendType, Vec2 uv)> expected;
};

std::vector<Effect> effects() {
    std::vector<Effect> list;
    list.push_back({{names::kTextureColor, names::kTextureColorAt1, names::kTextureColorAt2},
                    [](GLProgram*) {},
                    [](const Image& image, int type, Vec2 uv) {
                        return std::optional(times(kVertexColour, texel(image, type, uv)));
                    }});
    list.push_back({{names::kGray, names::kGrayAt1, names::kGrayAt2},
                    [](GLProgram*) {},
                    [](const Image& image, int type, Vec2 uv) {
                        const Vec4 s = texel(image, type, uv);
                        // The weights add up to 1, so a grey texel keeps its level. The texel (40,
                        // 220, 20) gives about 143, which the vertex colour then scales to 143,
                        // 115, 86.
                        const float grey = s.r * 0.299F + s.g * 0.587F + s.b * 0.114F;
                        return std::optional(times(kVertexColour, {grey, grey, grey, s.a}));
                    }});
    // Being constexpr, it can be used in both lambdas without a capture. They are called after
    // this function has returned, so a capture by reference would dangle.
    constexpr float kWhiteRate = 0.6F;
    list.push_back(
        {{names::kWhite, names::kWhiteAt1, names::kWhiteAt2},
         [](GLProgram* program) { program->setUniform("a_white_rate", kWhiteRate); },
         [](const Image& image, int type, Vec2 uv) {
             Vec4 s = texel(image, type, uv);
             // The threshold is applied to the texel's own alpha, before the vertex colour is
             // multiplied in. Texels with alpha 0 or 40 (0.157) keep their colour.
             if (s.a > 0.2F) {
                 s = {mix(s.r, 1, kWhiteRate), mix(s.g, 1, kWhiteRate), mix(s.b, 1, kWhiteRate), s.a};
             }
             return std::optional(times(kVertexColour, s));
         }});
    list.push_back({{names::kUColor, names::kUColorAt1, names::kUColorAt2},
                    [](GLProgram* program) {
                        program->setUniform("u_color", 0.1F, 0.9F, 0.3F);
                        // A different rate per channel shows whether they are applied separately:
                        // red goes halfway to its target, green a quarter of the way, and blue is
                        // replaced by 0.3.
                        program->setUniform("u_rate", 0.5F, 0.25F, 1);
                    },
                    [](const Image& image, int type, Vec2 uv) {
                        Vec4 o = times(kVertexColour, texel(image, type, uv));
                        if (o.a > 0.2F) {
                            o = {mix(o.r, 0.1F, 0.5F), mix(o.g, 0.9F, 0.25F), mix(o.b, 0.3F, 1), o.a};
                        }
                        return std::optional(o);
                    }});
    list.push_back({{names::kShine, names::kShineAt1, names::kShineAt2},
                    [](GLProgram* program) {
                        program->setUniform("color", 1, 0, 0.5F);
                        program->setUniform("rate", 0.7F);
                    },
                    [](const Image& image, int type, Vec2 uv) {
                        Vec4 o = times(kVertexColour, texel(image, type, uv));
                        // Here the tested alpha already includes the vertex alpha. A texel alpha
                        // of 240 gives 0.941 * 0.941 = 0.886 and stays untinted, while 255 gives
                        // 0.941 and is tinted, so testing the texel's alpha alone would give a
                        // different picture.
                        if (o.a > 0.9F) {
                            o = {mix(o.r, 1, 0.7F), mix(o.g, 0, 0.7F), mix(o.b, 0.5F, 0.7F), o.a};
                        }
                        return std::optional(o);
                    }});
    list.push_back({{names::kSpotLight, names::kSpotLightAt1, names::kSpotLightAt2},
                    [](GLProgram* program) {
                        program->setUniform("color", 1, 0.5F, 0.25F);
                        program->setUniform("rate", 4);
                    },
                    [](const Image&, int, Vec2 uv) {
                        // Neither the texture nor the vertex colour enters this formula. Light
                        // falls with the squared distance from the centre: about 0.99 at the four
                        // middle pixels and about -0.76 at the corners, which toByte() turns into
                        // 0.
                        const float rx = std::abs(uv.x - 0.5F);
                        const float ry = std::abs(uv.y - 0.5F);
                        const float light = (0.25F - rx * rx - ry * ry) * 4;
                        return std::optional(Vec4{light, 0.5F * light, 0.25F * light, 0});
                    }});
    list.push_back({{names::kAlphaTest, names::kAlphaTestAt1, names::kAlphaTestAt2},
                    [](GLProgram* program) { program->setUniform(GLProgram::kAlphaThresholdUniform, 0.3F); },
                    [](const Image& image, int type, Vec2 uv) -> std::optional<Vec4> {
                        const Vec4 s = texel(image, type, uv);
                        if (s.a <= 0.3F) {
                            // A discarded fragment leaves the clear colour in place, so the test
                            // then expects blue. This happens for texel alphas 0 and 40.
                            return std::nullopt;
                        }
                        return times(s, kVertexColour);
                    }});
    // Offsets that never fall on a texel's edge: the sampling is then the same on both sides.
    constexpr float kRadius = 1.0F / 128;
    list.push_back(
        {{names::kOutGlow, names::kOutGlowAt1, names::kOutGlowAt2},
         [](GLProgram* program) {
             program->setUniform("uOG_radius", kRadius, kRadius);
             program->setUniform("uOG_expand", 3);
             program->setUniform("uOG_color", 0.2F, 0.8F, 0.4F);
             program->setUniform("uOG_intensity", 1.5F);
         },
         [](const Image& image, int type, Vec2 uv) {
             const Vec2 base = alphaAt(type, uv);
             // The step is halved along one axis for types 1 and 2. Pixel centres lie on even
             // multiples of 1/256 and the offsets are odd multiples of 1/128 or 1/256, so no sum
             // lands on a texel edge.
             const Vec2 spacing = type == 1   ? Vec2{kRadius, kRadius * 0.5F}
                                  : type == 2 ? Vec2{kRadius * 0.5F, kRadius}
                                              : Vec2{kRadius, kRadius};
             float sum = 0;
             // The grid is 8 columns by 7 rows, since dy stops at 5.
             for (int dx = -7; dx <= 7; dx += 2) {
                 for (int dy = -7; dy <= 5; dy += 2) {
                     const Vec2 p{base.x + dx * spacing.x, base.y + dy * spacing.y};
                     // Samples outside the image add nothing, yet the divisor stays the same. The
                     // bounds are those of the whole image, so for types 1 and 2 a sample can
                     // cross into the colour half: for type 1 at uv.x = 1/32, base.x is 0.516 and
                     // the leftmost sample is at 0.461, where alpha is 77.
                     if (p.x >= 0 && p.x <= 1 && p.y >= 0 && p.y <= 1) {
                         sum += image.at(p).a;
                     }
                 }
             }
             // Up to 56 samples are divided by 49, so glow can exceed 1: with all of them opaque
             // it is 56 / 49 * 1.5 = 1.71. It is not clamped before the mixing below.
             const float glow = sum / 49 * 1.5F;
             // Like the glow samples, this reads the alpha channel and not red as texel() does, so
             // for types 1 and 2 the value is 255 minus the stored alpha.
             const float a = image.at(base).a;
             const Vec4 s = image.at(colourAt(type, uv));
             const float k[3] = {0.2F, 0.8F, 0.4F};
             Vec4 col;
             // Where the texel has some alpha, its colour is laid over the glow in that
             // proportion; where it has none, the glow alone is written and serves as alpha too.
             // With neither, the output is four zeros and not a discard, so blue is not accepted
             // there.
             if (a > 0) {
                 col = {mix(k[0] * glow, s.r, a), mix(k[1] * glow, s.g, a), mix(k[2] * glow, s.b, a), a};
             } else if (glow > 0) {
                 col = {k[0] * glow, k[1] * glow, k[2] * glow, glow};
             }
             return std::optional(times(kVertexColour, col));
         }});
    return list;
}

// Lets an effect's upload function serve as the uniform setter of a draw command; it is called
// with the program to set.
struct Uniforms final : eng::UniformSetter {
    std::function<void(GLProgram*)> upload;
    void setUniformLocationExtend(GLProgram* program) override { upload(program); }
};

// Clamps before rounding, so expected values outside 0 to 1 end as 0 or 255, as they do when
// written to an 8-bit target.
int toByte(float channel) {
    return static_cast<int>(std::lround(std::clamp(channel, 0.0F, 1.0F) * 255));
}

class EffectPrograms : public testing::Test {
protected:
    // Runs once for the suite. The context comes first because compiling shaders needs one, and
    // the glow programs are loaded by a call of their own.
    static void SetUpTestSuite() {
        support::useGLContext();
        eng::GLProgramCache::getInstance()->loadDefaultGLPrograms();
        eng::GLProgramCache::getInstance()->loadOutGlowShader();
    }
    static void TearDownTestSuite() { eng::GLProgramCache::getInstance()->purge(); }
};

TEST_F(EffectPrograms, DrawTheirFormulasForEachAppendType) {
    const std::vector<Effect> list = effects();
    for (int type = 0; type < 3; ++type) {
        const Image image = makeImage(type);
        auto texture = eng::makeRef<Texture2D>();
        ASSERT_TRUE(texture->initWithData(
            image.rgba.data(), image.rgba.size(), eng::PixelFormat::RGBA8888, image.width, image.height,
            {static_cast<float>(image.width), static_cast<float>(image.height)}));
        // Image::at() models nearest sampling, so with linear filtering the pixels near texel
        // edges would differ from the formulas.
        texture->setAliasTexParameters();
        for (const Effect& effect : list) {
            SCOPED_TRACE(effect.names[type]);
            GLProgram* program = eng::GLProgramCache::getInstance()->getGLProgram(effect.names[type]);
            ASSERT_NE(program, nullptr);
            // Blue where nothing is written.
            glViewport(0, 0, kTarget, kTarget);
            // Cleared again for every effect, so a discarded fragment shows blue and not the
            // output of the previous program.
            glClearColor(0, 0, 1, 1);
            glClear(GL_COLOR_BUFFER_BIT);
            const eng::Color4B c{255, 204, 153, 240};
            const float side = kTarget;
            // The corner at (0, 0) has texture coordinate (0, 0) and the one at (side, side) has
            // (1, 1), so the interpolated coordinate at a pixel is its centre divided by the side.
            const eng::V3F_C4B_T2F_Quad quad = {
                {0, side, 0, c, 0, 1}, {0, 0, 0, c, 0, 0}, {side, side, 0, c, 1, 1}, {side, 0, 0, c, 1, 0}};
            Uniforms uniforms;
            uniforms.upload = effect.upload;
            eng::QuadCommand command;
            // Blending is disabled so that the raw output, alpha included, reaches the target. The
            // quad and the uniforms are passed by address and stay in scope until render() has
            // returned.
            command.init(0, texture->getName(), program, eng::kBlendDisable, &quad, 1, &uniforms);
            eng::Renderer renderer;
            renderer.setProjection(eng::Renderer::orthographic({side, side}));
            renderer.addCommand(&command);
            renderer.render();

            int wrong = 0;
            std::ostringstream first;
            for (int y = 0; y < kTarget; ++y) {
                for (int x = 0; x < kTarget; ++x) {
                    // The half puts the sample at the pixel's centre, where the fragment is
                    // evaluated. Each texel covers 4x4 pixels, so pixel 0 maps to 0.125 of a texel
                    // and no centre falls on an edge.
                    const Vec2 uv{(x + 0.5F) / side, (y + 0.5F) / side};
                    const std::optional<Vec4> out = effect.expected(image, type, uv);
                    const std::array<int, 4> want =
                        out ? std::array{toByte(out->r), toByte(out->g), toByte(out->b), toByte(out->a)}
                            : std::array{0, 0, 255, 255};
                    const std::array<int, 4> got = support::readPixel(x, y);
                    bool near = true;
                    for (int channel = 0; channel < 4; ++channel) {
                        // A difference of up to 2 out of 255 is accepted per channel, to absorb
                        // rounding and differences in shader precision.
                        near = near && std::abs(got[channel] - want[channel]) <= 2;
                    }
                    // The count goes up only for a mismatch, and only the first one is described,
                    // so a failing program gives one message and not up to 256.
                    if (!near && wrong++ == 0) {
                        first << "at (" << x << ", " << y << ") got " << got[0] << " " << got[1] << " "
                              << got[2] << " " << got[3] << ", want " << want[0] << " " << want[1] << " "
                              << want[2] << " " << want[3];
                    }
                }
            }
            // Does not stop the test, so the remaining effects and append types are still checked.
            EXPECT_EQ(wrong, 0) << first.str();
        }
    }
}

} // namespace
