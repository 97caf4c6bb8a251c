/*
 * Checks how an atlas goes from JSON text to the numbers an attachment ends up with. The text
 * enters through Atlas::read, or through Atlas::readFile from a temporary package folder; a region
 * is then found by name, and AtlasAttachmentLoader writes its share of the page into a quad or a
 * mesh. The file utilities and the texture cache are shared by the whole process, so the fixture
 * points them at a fresh folder before a test and clears them after it.
 */
#include "skeleton/atlas.h"

#include "engine/files/file_utils.h"
#include "engine/textures/texture_cache.h"
#include "skeleton/skeleton_reader.h"
#include "tests/host/engine/images/image_fixtures.h"
#include "tests/host/skeleton/figure.h"
#include "tests/support/gl_context.h"
#include "tests/support/temporary_folder.h"

#include <gtest/gtest.h>

namespace skel {
namespace {

class AtlasTest : public testing::Test {
protected:
    // Turning a page's picture into a texture needs a GL context, and one for the whole suite is
    // enough.
    static void SetUpTestSuite() { support::useGLContext(); }
    void SetUp() override {
        eng::FileUtils::getInstance()->reset();
        eng::FileUtils::getInstance()->setPackagePath(folder.path());
    }
    void TearDown() override {
        // The tests keep their atlases in local variables, so these are gone before the cache
        // their textures came from is destroyed.
        eng::TextureCache::destroyInstance();
        eng::FileUtils::getInstance()->reset();
    }

    support::TemporaryFolder folder;
};

TEST_F(AtlasTest, RegionsTakeTheirShareOfThePageAndAMissingPictureLeavesTheAtlasUsable) {
    std::string error;
    const auto atlas = Atlas::read(figure::kAtlas, "Skeleton", &error);
    ASSERT_NE(atlas, nullptr) << error;
    ASSERT_EQ(atlas->pages().size(), 1U);
    EXPECT_EQ(atlas->pages()[0].file, "hero.png");
    // Nothing was written to the folder, so there is no texture; the page size in the text is all
    // the regions need.
    EXPECT_EQ(atlas->pages()[0].texture.get(), nullptr);
    const AtlasRegion* cape = atlas->findRegion("cape");
    ASSERT_NE(cape, nullptr);
    EXPECT_EQ(&atlas->pageOf(*cape), &atlas->pages()[0]);
    EXPECT_EQ(cape->x, 64);
    EXPECT_EQ(cape->height, 64);
    // 64 / 256 and 32 / 128 for the first corner, (64 + 32) / 256 and (32 + 64) / 128 for the
    // second.
    EXPECT_FLOAT_EQ(cape->u, 0.25F);
    EXPECT_FLOAT_EQ(cape->v, 0.25F);
    EXPECT_FLOAT_EQ(cape->u2, 0.375F);
    EXPECT_FLOAT_EQ(cape->v2, 0.75F);
    EXPECT_EQ(atlas->findRegion("tail"), nullptr);

    // The loader fills a region's corners and maps a mesh's uvs into the page.
    AtlasAttachmentLoader loader(*atlas);
    Attachment quad;
    quad.path = "cape";
    quad.x = 10;
    quad.y = 20;
    quad.rotation = 90;
    quad.scaleX = 2;
    quad.width = 4;
    quad.height = 6;
    ASSERT_TRUE(loader.configure(quad));
    EXPECT_EQ(quad.region, cape);
    // Bottom left, top left, top right, bottom right, with v2 at the bottom: the same order as the
    // offsets below.
    EXPECT_EQ(quad.uvs, (std::vector<float>{0.25F, 0.75F, 0.25F, 0.25F, 0.375F, 0.25F, 0.375F, 0.75F}));
    // 8 by 6 about (10, 20), turned a quarter: the bottom left corner (-4, -3) goes to (3, -4).
    const float corners[8] = {13, 16, 7, 16, 7, 24, 13, 24};
    for (int index = 0; index < 8; ++index) {
        EXPECT_NEAR(quad.offset[index], corners[index], 1e-5) << index;
    }
    Attachment mesh;
    mesh.type = Attachment::Type::Mesh;
    mesh.path = "cape";
    mesh.vertices = {0, 0, 1, 0, 0, 1};
    mesh.uvs = {0, 0, 1, 0.5F, 0.5F, 1};
    ASSERT_TRUE(loader.configure(mesh));
    // A mesh's pair is taken as a fraction of the region: (0.5, 1) becomes 0.25 + 0.5 * 0.125 and
    // 0.25 + 1 * 0.5.
    EXPECT_EQ(mesh.uvs, (std::vector<float>{0.25F, 0.25F, 0.375F, 0.5F, 0.3125F, 0.75F}));
    mesh.path = "tail";
    EXPECT_FALSE(loader.configure(mesh));
}

TEST_F(AtlasTest, APagePictureComesThroughTheTextureCacheAndStaysWithThePage) {
    // The explicit length of 8 keeps the zero bytes, at the first of which a plain C string would
    // end.
    folder.write("Skeleton/hero.png",
                 fixtures::png(2, 1, 4, std::string("\xff\x00\x00\xff\x00\xff\x00\xff", 8)));
    folder.write("Skeleton/hero.atlas", figure::kAtlas);
    std::string error;
    const auto atlas = Atlas::readFile("Skeleton/hero.atlas", &error);
    ASSERT_NE(atlas, nullptr) << error;
    eng::Texture2D* texture = atlas->pages()[0].texture.get();
    ASSERT_NE(texture, nullptr);
    eng::TextureCache* cache = eng::TextureCache::getInstance();
    EXPECT_EQ(cache->getTextureForKey("Skeleton/hero.png"), texture);
    // The page holds its own reference, so the texture does not count as unused and the same
    // object stays under its key.
    cache->removeUnusedTextures();
    EXPECT_EQ(cache->getTextureForKey("Skeleton/hero.png"), texture);
    EXPECT_EQ(texture->getPixelsWide(), 2);

    EXPECT_EQ(Atlas::readFile("Skeleton/gone.atlas", &error), nullptr);
    EXPECT_EQ(error, "cannot read Skeleton/gone.atlas");
}

TEST_F(AtlasTest, WhatDoesNotHoldTogetherIsRefused) {
    // Two regions overrun a page 4 wide: one ends at 2 + 3 = 5, the other has an x and a width
    // whose sum does not fit in 32 bits and must not wrap round to something small.
    const std::pair<const char*, const char*> cases[] = {
        {R"({"atlas": 2})", "version 2 is not supported, only 1"},
        {R"({"pages": []})", "no \"atlas\" version"},
        {R"([1])", "not a JSON object"},
        {R"({"atlas": 1, "pages": [{"file": "a.png", "width": 0, "height": 4}]})", "\"width\" is not from 1"},
        {R"({"atlas": 1, "pages": [{"file": "../a.png", "width": 4, "height": 4}]})",
         "is not a file of the atlas's folder"},
        {R"({"atlas": 1, "pages": [{"width": 4, "height": 4}]})", "page 0 has no \"file\""},
        {R"({"atlas": 1, "regions": [{"name": "a", "width": 1, "height": 1}]})",
         "region 0 \"a\" is on no page"},
        {R"({"atlas": 1, "pages": [{"file": "a.png", "width": 4, "height": 4}],
             "regions": [{"name": "a", "x": 2, "width": 3, "height": 1}]})",
         "is not within its page"},
        {R"({"atlas": 1, "pages": [{"file": "a.png", "width": 4, "height": 4}],
             "regions": [{"name": "a", "x": 2147483647, "width": 2147483647, "height": 1}]})",
         "is not within its page"},
        {R"({"atlas": 1, "pages": [{"file": "a.png", "width": 4, "height": 4}],
             "regions": [{"name": "a"}, {"name": "a"}]})",
         "\"a\" is there twice"},
    };
    for (const auto& [text, message] : cases) {
        std::string error;
        EXPECT_EQ(Atlas::read(text, "", &error), nullptr) << text;
        EXPECT_NE(error.find(message), std::string::npos) << text << ": " << error;
    }
}

} // namespace
} // namespace skel
