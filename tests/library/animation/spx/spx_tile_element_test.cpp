/*
 * Draws one small tile through two routes and compares the pixels read back from a 32 by 32
 * target. The fixture writes an image and a sprite file into the test folder, and each test loads
 * sprites from them by action name. One route visits the whole node and lets the renderer draw;
 * the other calls Render on an element taken from the node's current frame. Both clear the target
 * first and read it afterwards, so two results can be compared as plain vectors.
 */
#include "animation/spx/spx_data.h"
#include "animation/spx/spx_sprite.h"
#include "engine/core/director.h"
#include "engine/render/renderer.h"
#include "tests/library/animation/spx/spx_fixture.h"
#include "tests/support/gl_context.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace {

constexpr int kSide = 32;
constexpr const char* kFile = "Image/Model/turn/turn.sprite";

// A 4x2 image of eight colours, so that every flip and quarter turn shows, and a file of one tile of all
// of it: "plain" places it at (0, 0), "turned" at (1, 2) with transform 5, "missing" names no tile.
std::string turnPixels() {
    const char bytes[] = "\xff\x00\x00\xff\x00\xff\x00\xff\x00\x00\xff\xff\xff\xff\xff\xff"
                         "\xff\xff\x00\xff\x00\xff\xff\xff\xff\x00\xff\xff\x80\x80\x80\xff";
    // The bytes contain zeros, so the length is given explicitly; the subtraction drops the
    // literal's terminator and leaves 4 * 2 * 4 = 32 bytes.
    return {bytes, sizeof(bytes) - 1};
}

SpxFile turnFile() {
    SpxFile file;
    SpxBitmap bitmap;
    bitmap.name = "turn.png";
    file.bitmaps = {bitmap};
    SpxTileSet tiles;
    tiles.kind = 2;
    tiles.tiles = {{0, 0, 4, 2}};
    file.tileSets = {tiles};
    // Same tile 0 as in the plain frame, so "plain" and "turned" differ by placement and transform
    // and not by image content.
    SpxElement turned = spx_test::tileAt(0, 1);
    turned.y = 2;
    turned.transform = 5;
    // The actions below refer to these frames by index, so the order matters. The last frame asks
    // for tile 9 of a set that holds one tile.
    file.frames = {
        spx_test::frameOf({0, 0, 4, 2}, {spx_test::tileAt(0, 0)}),
        spx_test::frameOf({0, 0, 4, 4}, {turned}),
        spx_test::frameOf({0, 0, 4, 2}, {spx_test::tileAt(9, 0)}),
    };
    file.actions = {spx_test::actionOf("plain", {0}), spx_test::actionOf("turned", {1}),
                    spx_test::actionOf("missing", {2})};
    return file;
}

// Holds the files, the GL state and the two drawing routes that the tests share.
class SpxTileRender : public support::WithGLPrograms<spx_test::SpxFiles> {
protected:
    using Pixels = std::vector<std::array<int, 4>>;

    void SetUp() override {
        SpxFiles::SetUp();
        // The image lies beside the sprite file under the name its bitmap entry gives. Both must
        // be written before sprite() loads kFile.
        folder.write("Image/Model/turn/turn.png", fixtures::png(4, 2, 4, turnPixels()));
        folder.write(kFile, SpxFileWriter::write(turnFile()));
        glViewport(0, 0, kSide, kSide);
        // Clearing to alpha 0 is what lets drawn() tell touched pixels from untouched ones.
        glClearColor(0, 0, 0, 0);
        glEnable(GL_BLEND);
        renderer().setProjection(eng::Renderer::orthographic({kSide, kSide}));
    }

    static eng::Renderer& renderer() { return *eng::Director::getInstance()->getRenderer(); }

    // Scaled twice about the middle of the target, so that a quarter turn of the frame stays inside it.
    eng::RefPtr<SPX_Sprite> sprite(const char* action, int transform) {
        eng::RefPtr<SPX_Sprite> node(SPX_Manager::CreateSpriteBySprite(kFile, false));
        node->SetAction(action);
        node->setTransform(transform);
        node->setScale(2);
        node->setPosition({kSide / 2.0F, kSide / 2.0F});
        return node;
    }

    static Pixels read() {
        // Collects 32 * 32 = 1024 pixels row by row. The fixed order makes equality of two vectors
        // mean equal pixels at equal places.
        Pixels pixels;
        for (int y = 0; y < kSide; ++y) {
            for (int x = 0; x < kSide; ++x) {
                pixels.push_back(support::readPixel(x, y));
            }
        }
        return pixels;
    }

    static Pixels throughPlayer(SPX_Sprite& node) {
        glClear(GL_COLOR_BUFFER_BIT);
        node.visit(renderer(), {}, true);
        // The target is read only after the renderer has run on what the visit gave it.
        renderer().render();
        return read();
    }

    // Unlike throughPlayer, this does not call renderer().render(), so whatever draw does must
    // reach the target by itself to be seen by read().
    template <class Draw>
    static Pixels directly(Draw draw) {
        glClear(GL_COLOR_BUFFER_BIT);
        draw();
        return read();
    }

    static long drawn(const Pixels& pixels) {
        long count = 0;
        for (const auto& pixel : pixels) {
            count += pixel[3] != 0 ? 1 : 0;
        }
        return count;
    }
};

TEST_F(SpxTileRender, DrawsTheTileWhereAndAsThePlayerShowsIt) {
    // Transform 2 mirrors the frame and changes the tiles' turns; 6 turns the frame a quarter.
    for (const int owner : {0, 2, 6}) {
        SCOPED_TRACE(owner);
        const auto plainNode = sprite("plain", owner);
        const auto turnedNode = sprite("turned", owner);
        // The elements are reached through the nodes, which stay in scope for as long as the
        // references are used.
        SPX_Element& plain = *plainNode->getCurrentFrame()->elements.at(0);
        SPX_Element& turned = *turnedNode->getCurrentFrame()->elements.at(0);

        const Pixels plainShown = throughPlayer(*plainNode);
        const Pixels turnedShown = throughPlayer(*turnedNode);
        EXPECT_EQ(drawn(plainShown), 8L * 2 * 2) << "eight texels of two by two pixels";
        // Guards the comparisons below: if both actions looked alike, a Render that ignored offset
        // and transform would still pass.
        EXPECT_NE(plainShown, turnedShown);

        // With a zero offset the element must take position, scale and frame transform from the
        // node passed in, or the pixels would not match the player's.
        EXPECT_EQ(directly([&] { plain.Render(plainNode.get(), 0, 0); }), plainShown);
        EXPECT_EQ(directly([&] { turned.Render(turnedNode.get(), 0, 0); }), turnedShown);
        // The plain element sits at (0, 0), so offset (1, 2) with transform 5 rebuilds exactly
        // what the file stores for "turned".
        EXPECT_EQ(directly([&] { plain.Render(plainNode.get(), 1, 2, 5); }), turnedShown)
            << "the given transform in place of the element's, at the offset";
    }
}

TEST_F(SpxTileRender, DrawsNothingWithoutATile) {
    const auto node = sprite("missing", 0);
    SPX_Element& missing = *node->getCurrentFrame()->elements.at(0);
    const auto plainNode = sprite("plain", 0);
    SPX_Element& plain = *plainNode->getCurrentFrame()->elements.at(0);
    // A sprite that was created without loading a file, as opposed to the null sprite also tried
    // below.
    const auto empty = eng::makeRef<SPX_Sprite>();

    const Pixels nothing = directly([&] {
        // Both forms of Render are tried, with and without an explicit transform. The four draws
        // share one clear, so a single stray pixel from one of them fails the count.
        missing.Render(node.get(), 0, 0);
        missing.Render(node.get(), 0, 0, 3);
        plain.Render(nullptr, 0, 0);
        plain.Render(empty.get(), 0, 0, 1);
    });
    EXPECT_EQ(drawn(nothing), 0);

    // A bitmap whose image did not load has no texture.
    plainNode->getData()->bitmaps.at(0).texture = nullptr;
    // Sprite and tile are valid here and give 32 pixels in the test above, so the removed texture
    // is what must keep the target empty.
    EXPECT_EQ(drawn(directly([&] { plain.Render(plainNode.get(), 0, 0); })), 0);
}

} // namespace
