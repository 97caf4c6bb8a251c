/*
 * Checks the atlas that draws a font's characters into texture pages, and the cache that shares
 * atlases by file and size. Most tests build an atlas straight from the bytes of the system font
 * and compare metrics, glyph records and page pixels; the last goes through the cache and its
 * fallback. A GL context is set up once for the suite, before any page is made. The file paths,
 * the cache and the system font are shared by the process, so the fixture puts them back after a
 * test.
 */
#include "engine/text/font_atlas.h"

#include "engine/files/file_utils.h"
#include "engine/text/font_atlas_cache.h"
#include "tests/support/gl_context.h"
#include "tests/support/temporary_folder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace eng {
namespace {

// Read before any test runs, so it keeps the original path for TearDown after a test has replaced
// it.
const std::string kSystemFont = FontAtlasCache::getSystemFontFile();

class FontAtlasTest : public testing::Test {
protected:
    static void SetUpTestSuite() { support::useGLContext(); }

    void SetUp() override {
        FileUtils::getInstance()->reset();
        FileUtils::getInstance()->setPackagePath(folder.path());
    }
    void TearDown() override {
        FontAtlasCache::destroyInstance();
        FontAtlasCache::setSystemFontFile(kSystemFont);
        FileUtils::getInstance()->reset();
    }

    static RefPtr<FontAtlas> systemAtlas(int size) {
        auto bytes = FileUtils::getInstance()->getFileData(kSystemFont);
        EXPECT_TRUE(bytes) << kSystemFont;
        // If the file cannot be read, the failure is noted and empty bytes are passed on, so
        // nothing reads an absent value.
        return FontAtlas::create(std::make_shared<const std::string>(bytes.value_or("")), size);
    }

    support::TemporaryFolder folder;
};

TEST_F(FontAtlasTest, AGlyphIsAbsentOnlyWhenTheFontLacksIt) {
    auto atlas = systemAtlas(20);
    ASSERT_TRUE(atlas);
    EXPECT_EQ(atlas->getFontSize(), 20);
    EXPECT_GT(atlas->getLineHeight(), 20);
    EXPECT_GT(atlas->getAscender(), 0);

    // Nothing has been rasterised, yet the font's characters are there.
    for (const char32_t present : {U'A', U'中', U' '}) {
        EXPECT_TRUE(atlas->hasGlyph(present));
        EXPECT_TRUE(atlas->getAdvance(present));
    }
    // Asking for presence and advance draws nothing; only getGlyph adds to this count.
    EXPECT_EQ(atlas->getRasterisedCount(), 0);
    EXPECT_GT(*atlas->getAdvance(U'中'), *atlas->getAdvance(U'i'));

    // A character of a private-use plane is in no font's map.
    const char32_t absent = 0x10FFFD;
    EXPECT_FALSE(atlas->hasGlyph(absent));
    EXPECT_FALSE(atlas->getAdvance(absent));
    EXPECT_EQ(atlas->getGlyph(absent), nullptr);
    // An outline does not make an absent character present: the result is null with and without
    // it.
    EXPECT_EQ(atlas->getGlyph(absent, 2), nullptr);
}

TEST_F(FontAtlasTest, GlyphsAreRasterisedOnceIntoThePageWithTheirOutlinesApart) {
    auto atlas = systemAtlas(24);
    ASSERT_TRUE(atlas);
    const FontGlyph* glyph = atlas->getGlyph(U'H');
    ASSERT_NE(glyph, nullptr);
    // The same pointer and a count of 1 show that the second request used the stored glyph.
    EXPECT_EQ(atlas->getGlyph(U'H'), glyph);
    EXPECT_EQ(atlas->getRasterisedCount(), 1);
    ASSERT_EQ(glyph->page, 0);
    ASSERT_EQ(atlas->getPageCount(), 1);
    EXPECT_GT(glyph->rect.size.width, 0);
    EXPECT_GT(glyph->top, 0);

    // The coverage of the page holds the glyph's ink in its rectangle, and nothing just outside it.
    const auto& coverage = atlas->getPageCoverage(0);
    const auto at = [&coverage](float x, float y) {
        // One byte a pixel, row after row: x = 3, y = 2 is at 2 * kPageSide + 3.
        return coverage[static_cast<std::size_t>(y) * FontAtlas::kPageSide + static_cast<std::size_t>(x)];
    };
    const Rect& rect = glyph->rect;
    int inked = 0;
    for (float y = rect.origin.y; y < rect.origin.y + rect.size.height; ++y) {
        for (float x = rect.origin.x; x < rect.origin.x + rect.size.width; ++x) {
            inked += at(x, y) > 128 ? 1 : 0;
        }
        // The column just right of the rectangle must be empty, or a neighbour's ink would show at
        // the glyph's edge.
        EXPECT_EQ(at(rect.origin.x + rect.size.width, y), 0);
    }
    EXPECT_GT(inked, 20);

    // An outline of 2 pixels is a glyph of its own, 2 pixels wider on each side.
    const FontGlyph* outlined = atlas->getGlyph(U'H', 2);
    ASSERT_NE(outlined, nullptr);
    EXPECT_EQ(atlas->getRasterisedCount(), 2);
    // 2 pixels on both sides add 4 to width and height. The left edge moves by -2 and the top by
    // +2, as `top` grows upward; 1 pixel is allowed for rounding.
    EXPECT_NEAR(outlined->rect.size.width, rect.size.width + 4, 1);
    EXPECT_NEAR(outlined->rect.size.height, rect.size.height + 4, 1);
    EXPECT_NEAR(outlined->left, glyph->left - 2, 1);
    EXPECT_NEAR(outlined->top, glyph->top + 2, 1);

    // A space has an advance but nothing to draw.
    const FontGlyph* space = atlas->getGlyph(U' ');
    ASSERT_NE(space, nullptr);
    // Page -1 marks a glyph without pixels, which differs from the null of an absent character.
    EXPECT_EQ(space->page, -1);
}

TEST_F(FontAtlasTest, AFullPageOpensAnother) {
    auto atlas = systemAtlas(FontAtlas::kMostFontSize);
    ASSERT_TRUE(atlas);
    // The largest size fills a page with few glyphs. The limit of 40 characters ends the loop even
    // if no second page opens.
    for (char32_t code = U'一'; atlas->getPageCount() < 2 && code < U'一' + 40; ++code) {
        ASSERT_NE(atlas->getGlyph(code), nullptr);
    }
    EXPECT_EQ(atlas->getPageCount(), 2);
    EXPECT_NE(atlas->getPageTexture(0)->getName(), atlas->getPageTexture(1)->getName());
}

TEST_F(FontAtlasTest, RefusesSizesOutOfRangeAndBytesThatAreNoFont) {
    // Both neighbours of the valid range are refused: 0 and one above the largest size.
    EXPECT_FALSE(systemAtlas(0));
    EXPECT_FALSE(systemAtlas(FontAtlas::kMostFontSize + 1));
    EXPECT_FALSE(FontAtlas::create(std::make_shared<const std::string>("no font at all"), 20));
    EXPECT_FALSE(FontAtlas::create(nullptr, 20));
}

TEST_F(FontAtlasTest, TheCacheKeepsOneAtlasPerFileAndSizeAndFallsBackToTheSystemFont) {
    folder.write("Font/broken.ttf", "not a font");
    FontAtlasCache& cache = *FontAtlasCache::getInstance();
    FontAtlas* system = cache.getFontAtlas(kSystemFont, 20);
    ASSERT_NE(system, nullptr);
    EXPECT_EQ(cache.getFontAtlas(kSystemFont, 20), system);
    EXPECT_NE(cache.getFontAtlas(kSystemFont, 21), system);

    // A missing file, a broken one and an empty name all give the very atlas made for the system
    // font at size 20, not a copy.
    EXPECT_EQ(cache.getFontAtlas("Font/Missing.ttf", 20), system);
    EXPECT_EQ(cache.getFontAtlas("Font/broken.ttf", 20), system);
    EXPECT_EQ(cache.getFontAtlas("", 20), system);
    // There is no fallback for a bad size, since the system font cannot be made at 0 either.
    EXPECT_EQ(cache.getFontAtlas(kSystemFont, 0), nullptr);

    FontAtlasCache::setSystemFontFile("/nowhere/no-font.ttc");
    // Dropping the cache makes the new path count, as the old one still holds the system atlas.
    // `cache` and `system` must not be used from here on.
    FontAtlasCache::destroyInstance();
    EXPECT_EQ(FontAtlasCache::getInstance()->getFontAtlas("Font/Missing.ttf", 20), nullptr);
}

} // namespace
} // namespace eng
