/*
 * Checks how textures take raw pixels, ETC1 blocks and decoded images, which input they refuse,
 * and how the default alpha format changes an upload. A test builds a texture, looks at its sizes
 * and format, then draws it over a small target and compares one pixel with the expected colour.
 * Each drawn texture has a single colour throughout, so one pixel is enough. The default format is
 * a static setting shared by all textures, and the tests that change it set it back to None at the
 * end.
 */
#include "engine/render/texture_2d.h"

#include "engine/core/texture_support.h"
#include "engine/render/gl_extensions.h"
#include "engine/render/program_names.h"
#include "engine/render/renderer.h"
#include "tests/host/engine/images/image_fixtures.h"
#include "tests/support/gl_context.h"

#include <gmock/gmock.h>

namespace {

using eng::Texture2D;
using Format = eng::PixelFormat;
using testing::ElementsAreArray;

class Textures : public support::WithGLPrograms<testing::Test> {
protected:
    // The colour that a texture shows over the whole target.
    static std::array<int, 4> drawn(const Texture2D& texture) {
        glViewport(0, 0, 4, 4);
        glClearColor(0, 0, 0, 0);
        glClear(GL_COLOR_BUFFER_BIT);
        const eng::Color4B white;
        const eng::V3F_C4B_T2F_Quad quad = {
            {0, 4, 0, white, 0, 1}, {0, 0, 0, white, 0, 0}, {4, 4, 0, white, 1, 1}, {4, 0, 0, white, 1, 0}};
        eng::QuadCommand command;
        command.init(0, texture.getName(),
                     eng::GLProgramCache::getInstance()->getGLProgram(eng::program_names::kTextureColor),
                     eng::kBlendDisable, &quad, 1);
        eng::Renderer renderer;
        renderer.setProjection(eng::Renderer::orthographic({4, 4}));
        renderer.addCommand(&command);
        renderer.render();
        return support::readPixel(1, 1);
    }
};

TEST_F(Textures, UploadEachRawFormatAndKnowItsSize) {
    struct Case {
        Format format;
        // Bytes in memory order. For the 16-bit formats the low byte comes first: 0x00, 0xF8 is
        // the word 0xF800, whose top five bits are red.
        std::vector<std::uint8_t> pixel;
        unsigned bits;
        std::array<int, 4> shown;
    };
    // One pixel, repeated over 3x2: a width that is no multiple of 4 bytes per row.
    const Case cases[] = {
        {Format::RGBA8888, {10, 20, 30, 40}, 32, {10, 20, 30, 40}},
        {Format::RGB888, {10, 20, 30}, 24, {10, 20, 30, 255}},
        // Pure red in 5-6-5 and 4-4-4-4 (little-endian 16-bit words).
        {Format::RGB565, {0x00, 0xF8}, 16, {255, 0, 0, 255}},
        {Format::RGBA4444, {0x0F, 0xF0}, 16, {255, 0, 0, 255}},
        {Format::RGB5A1, {0x01, 0xF8}, 16, {255, 0, 0, 255}},
        {Format::A8, {51}, 8, {0, 0, 0, 51}},
        {Format::I8, {77}, 8, {77, 77, 77, 255}},
        {Format::AI88, {102, 204}, 16, {102, 102, 102, 204}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.bits);
        std::vector<std::uint8_t> data;
        for (int index = 0; index < 6; ++index) {
            data.insert(data.end(), test.pixel.begin(), test.pixel.end());
        }
        auto texture = eng::makeRef<Texture2D>();
        // Short by one byte, then whole.
        EXPECT_FALSE(texture->initWithData(data.data(), data.size() - 1, test.format, 3, 2, {3, 2}));
        EXPECT_EQ(texture->getName(), 0U);
        // The content size is kept as given, apart from the pixel size: 2.5 high here over 2 rows
        // of pixels.
        ASSERT_TRUE(texture->initWithData(data.data(), data.size(), test.format, 3, 2, {3, 2.5F}));
        EXPECT_EQ(texture->getBitsPerPixel(), test.bits);
        EXPECT_EQ(texture->getPixelsWide(), 3);
        EXPECT_EQ(texture->getPixelsHigh(), 2);
        EXPECT_EQ(texture->getContentSize(), (eng::Size{3, 2.5F}));
        EXPECT_EQ(texture->getActualContentRect(), (eng::Rect{{}, {3, 2.5F}}));
        EXPECT_TRUE(texture->hasPremultipliedAlpha());
        // A row of three RGB888 pixels is 9 bytes. GL reads rows in steps of 4 bytes unless told
        // otherwise, so the colours come out right only if the upload sets the row alignment to
        // suit.
        EXPECT_THAT(drawn(*texture), ElementsAreArray(test.shown));
    }
}

TEST_F(Textures, RefuseSizesThatAreNotPositiveOrTooLarge) {
    const std::uint8_t pixel[4] = {};
    auto texture = eng::makeRef<Texture2D>();
    EXPECT_FALSE(texture->initWithData(pixel, 4, Format::RGBA8888, 0, 1, {}));
    // The product of -1 and -1 is 1, which would match the 4 bytes given, so each side has to be
    // checked on its own.
    EXPECT_FALSE(texture->initWithData(pixel, 4, Format::RGBA8888, -1, -1, {}));
    EXPECT_FALSE(texture->initWithData(nullptr, 4, Format::RGBA8888, 1, 1, {}));
    // The product would be 2 to the power of 42 bytes; a length of 0 stands for a size that is
    // refused.
    EXPECT_EQ(Texture2D::getDataLength(Format::RGBA8888, 1 << 20, 1 << 20), 0U);
    // Compressed data has its own call, and GL ES 2 takes no BGRA.
    for (const Format format : {Format::ETC1, Format::PVRTC4, Format::BGRA8888, Format::None}) {
        EXPECT_FALSE(texture->initWithData(pixel, 4, format, 1, 1, {}));
    }
}

TEST_F(Textures, UploadEtc1BlocksWhereGLHasThem) {
    // The off-screen GL of the tests has ETC1 and no PVRTC; names match whole.
    EXPECT_TRUE(eng::supportsETC1());
    EXPECT_FALSE(eng::supportsPVRTC());
    // This is the beginning of the real name GL_OES_compressed_ETC1_RGB8_texture, so a plain
    // search for the text would find it.
    EXPECT_FALSE(eng::hasGLExtension("GL_OES_compressed_ETC1"));
    // One block: base colour (15, 8, 0) in four bits a channel, table 0, every pixel +2.
    const std::uint8_t block[8] = {0xFF, 0x88, 0x00, 0x00, 0, 0, 0, 0};
    auto texture = eng::makeRef<Texture2D>();
    EXPECT_FALSE(texture->initWithETC1(block, 7, 4, 4));
    ASSERT_TRUE(texture->initWithETC1(block, 8, 4, 4));
    EXPECT_EQ(texture->getBitsPerPixel(), 4U);
    // Blocks cover 4x4 pixels in 8 bytes. A width of 5 needs two of them, hence 16 bytes.
    EXPECT_EQ(Texture2D::getDataLength(Format::ETC1, 5, 4), 16U);
    // Four bits widen by a factor of 17: 8 becomes 136, and +2 makes 138. Red is 255 already and
    // is clamped there, and blue goes from 0 to 2.
    EXPECT_THAT(drawn(*texture), ElementsAreArray({255, 138, 2, 255}));
}

TEST_F(Textures, CountTheLiveOnesAndKeepADefaultFormat) {
    const long before = Texture2D::getLiveCount();
    {
        const auto texture = eng::makeRef<Texture2D>();
        EXPECT_EQ(Texture2D::getLiveCount(), before + 1);
    }
    EXPECT_EQ(Texture2D::getLiveCount(), before);
    EXPECT_EQ(Texture2D::getDefaultAlphaPixelFormat(), Format::None);
    Texture2D::setDefaultAlphaPixelFormat(Format::RGBA4444);
    EXPECT_EQ(Texture2D::getDefaultAlphaPixelFormat(), Format::RGBA4444);
    // The function with int values reads the same setting as the static method of the class.
    EXPECT_EQ(eng::getDefaultAlphaPixelFormat(), static_cast<int>(Format::RGBA4444));
    Texture2D::setDefaultAlphaPixelFormat(Format::None);
}

TEST_F(Textures, ImagesWithAlphaTakeTheDefaultAlphaFormatConvertedAtUpload) {
    // Orange (255, 128, 0) at alpha 100: premultiplied (100, 50, 0, 100); grey 59.
    std::string pixels;
    for (int index = 0; index < 6; ++index) {
        // The length is passed because a byte may be 0, as blue is here, and would otherwise end
        // the string.
        pixels += std::string("\xff\x80\x00\x64", 4);
    }
    auto image = eng::makeRef<eng::Image>();
    ASSERT_TRUE(image->initWithImageData(fixtures::png(3, 2, 4, pixels)));
    auto opaque = eng::makeRef<eng::Image>();
    ASSERT_TRUE(opaque->initWithImageData(fixtures::png(1, 1, 3, std::string("\xff\x80\x00", 3))));
    struct Case {
        Format setting;
        Format uploaded;
        std::array<int, 4> shown;
    };
    // Each row has the setting, the format that results and the colour drawn. With five bits, 100
    // becomes 12 of 31 and is shown as 99, and 50 becomes 6 of 31, shown as 49. Formats without
    // alpha show 255 there.
    const Case cases[] = {
        {Format::None, Format::RGBA8888, {100, 50, 0, 100}},
        {Format::RGBA8888, Format::RGBA8888, {100, 50, 0, 100}},
        // Four bits a channel: 100 becomes 6 × 17, 50 becomes 3 × 17.
        {Format::RGBA4444, Format::RGBA4444, {102, 51, 0, 102}},
        // Five bits a colour, and one bit of alpha, which 100 leaves clear.
        {Format::RGB5A1, Format::RGB5A1, {99, 49, 0, 0}},
        {Format::RGB565, Format::RGB565, {99, 49, 0, 255}},
        {Format::RGB888, Format::RGB888, {100, 50, 0, 255}},
        {Format::A8, Format::A8, {0, 0, 0, 100}},
        {Format::I8, Format::I8, {59, 59, 59, 255}},
        {Format::AI88, Format::AI88, {59, 59, 59, 100}},
        // Formats that decoded pixels cannot become keep the image's.
        {Format::ETC1, Format::RGBA8888, {100, 50, 0, 100}},
        {Format::PVRTC4, Format::RGBA8888, {100, 50, 0, 100}},
        {static_cast<Format>(99), Format::RGBA8888, {100, 50, 0, 100}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(static_cast<int>(test.setting));
        // The setter takes an int, so a number that is no format, such as 99, can get in and has
        // to be handled at upload.
        eng::setDefaultAlphaPixelFormat(static_cast<int>(test.setting));
        auto texture = eng::makeRef<Texture2D>();
        ASSERT_TRUE(texture->initWithImage(*image));
        EXPECT_EQ(texture->getPixelFormat(), test.uploaded);
        EXPECT_EQ(texture->getPixelsWide(), 3);
        const std::array<int, 4> shown = drawn(*texture);
        for (std::size_t channel = 0; channel < 4; ++channel) {
            // A difference of 1 is allowed for the rounding in the conversion and in GL.
            EXPECT_NEAR(shown[channel], test.shown[channel], 1) << channel;
        }
        // An image without alpha keeps its format.
        auto plain = eng::makeRef<Texture2D>();
        ASSERT_TRUE(plain->initWithImage(*opaque));
        EXPECT_EQ(plain->getPixelFormat(), Format::RGB888);
    }
    // A grey image with alpha converts as well.
    auto grey = eng::makeRef<eng::Image>();
    ASSERT_TRUE(grey->initWithImageData(fixtures::png(1, 1, 2, std::string("\x80\xff", 2))));
    eng::setDefaultAlphaPixelFormat(static_cast<int>(Format::RGBA4444));
    auto texture = eng::makeRef<Texture2D>();
    ASSERT_TRUE(texture->initWithImage(*grey));
    EXPECT_EQ(texture->getPixelFormat(), Format::RGBA4444);
    // Grey 128 becomes 8 in four bits, and 8 × 17 is 136.
    EXPECT_THAT(drawn(*texture), ElementsAreArray({136, 136, 136, 255}));
    eng::setDefaultAlphaPixelFormat(static_cast<int>(Format::None));
}

} // namespace
