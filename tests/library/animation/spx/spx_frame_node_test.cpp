/*
 * Draws small sprites into a 32 by 32 GL target and reads single pixels back, so that tile
 * placement, mirroring, grey, batching and the white effect are checked on what is really drawn.
 * The tests get a node from hero(), change it and pass it to draw(), which leaves the picture for
 * readPixel and the batch count on the shared renderer.
 */
#include "animation/spx/spx_frame_node.h"

#include "animation/spx/spx_sprite.h"
#include "engine/effects/effect_type.h"
#include "engine/render/renderer.h"
#include "tests/library/animation/spx/spx_fixture.h"
#include "tests/support/gl_context.h"

#include <gmock/gmock.h>

namespace {

using Pixel = std::array<int, 4>;

constexpr int kSide = 32;

class SpxDrawing : public support::WithGLPrograms<spx_test::SpxFiles> {
protected:
    void SetUp() override {
        SpxFiles::SetUp();
        glViewport(0, 0, kSide, kSide);
        // Pixels that nothing covers read {0, 0, 0, 0} after a clear, which is how a test tells
        // that no tile was drawn there.
        glClearColor(0, 0, 0, 0);
        glEnable(GL_BLEND);
        renderer.setProjection(eng::Renderer::orthographic({kSide, kSide}));
    }

    // The hero scaled 8 times, its frame's top left corner at the top left of the target.
    eng::RefPtr<SPX_Sprite> hero(const char* action) {
        eng::RefPtr<SPX_Sprite> node(SPX_Manager::CreateSpriteBySprite(kHero, false));
        node->SetAction(action);
        node->setScale(8);
        node->setPosition({0, kSide});
        return node;
    }

    void draw(eng::Node& node) {
        glClear(GL_COLOR_BUFFER_BIT);
        node.visit(renderer, {}, true);
        renderer.render();
    }

    eng::Renderer renderer;
};

TEST_F(SpxDrawing, TilesShowTheirPartOfTheImageInPlaceAndMirrored) {
    const auto node = hero("idle");
    draw(*node);
    // GL counts y from the bottom, so (4, 28) lies 4 pixels below the top edge. At scale 8 that is
    // column 0, row 0 of the frame, and (28, 20) is column 3, row 1.
    EXPECT_EQ(support::readPixel(4, 28), (Pixel{255, 0, 0, 255}));
    EXPECT_EQ(support::readPixel(28, 20), (Pixel{0, 255, 0, 255}));
    EXPECT_EQ(support::readPixel(4, 4), (Pixel{0, 0, 0, 0})) << "the frame lies below the node's origin";
    EXPECT_EQ(support::readPixel(16, 20), (Pixel{0, 255, 0, 255}))
        << "the tile mode samples the nearest texel: no red from beside the tile bleeds in";

    node->setTransform(2);
    // The mirroring runs about the node's origin, so the frame now extends to the left of it. With
    // the origin at the right edge it still covers the target.
    node->setPosition({kSide, kSide});
    draw(*node);
    EXPECT_EQ(support::readPixel(4, 28), (Pixel{0, 255, 0, 255})) << "transform 2 mirrors the frame";
    EXPECT_EQ(support::readPixel(28, 28), (Pixel{255, 0, 0, 255}));

    node->setDiscolored(true);
    node->setTransform(0);
    node->setPosition({0, kSide});
    draw(*node);
    const Pixel grey = support::readPixel(4, 28);
    EXPECT_EQ(grey[0], grey[1]) << "discoloured tiles draw grey";
    EXPECT_GT(grey[0], 0);
}

TEST_F(SpxDrawing, ManyNodesOfOneImageDrawInOneBatch) {
    auto root = eng::makeRef<eng::Node>();
    for (int index = 0; index < 50; ++index) {
        const auto node = hero("row");
        root->addChild(node.get());
    }
    draw(*root);
    EXPECT_EQ(renderer.getDrawnBatches(), 1);
}

TEST_F(SpxDrawing, WhiteEffectReachesEveryTileAtTheNextRender) {
    const auto node = hero("idle");
    node->setShaderWhiteEnabled(true);
    node->setShaderWhiteRate(1);
    draw(*node);
    draw(*node);
    EXPECT_EQ(support::readPixel(28, 20), (Pixel{255, 255, 255, 255}));
    node->setShaderWhiteEnabled(false);
    draw(*node);
    EXPECT_EQ(support::readPixel(28, 20), (Pixel{0, 255, 0, 255}));

    // The node's mode holds at every render, over an effect given to its tiles directly.
    node->getFrameNode()->setShaderEnabled(true, eng::EffectType::kWhite);
    // The node's own white mode is off here, so the draw must bring these tiles back to plain
    // green.
    node->getFrameNode()->setShaderWhiteRate(1);
    draw(*node);
    EXPECT_EQ(support::readPixel(28, 20), (Pixel{0, 255, 0, 255}));
}

} // namespace
