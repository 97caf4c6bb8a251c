/*
 * Draws the small figures of the fixture through a skeleton node and checks the outcome from two
 * sides: the pixels on the target, and the commands left in the batch pool with their blend pair
 * and program. Commands stay readable only until afterDraw() rewinds the pool, so tests that draw
 * several times call it between draws. Other cases cover loading failures, bounding boxes, a
 * shared atlas, debug outlines and a node that has no skeleton.
 */
#include "animation/skeleton/skeleton_renderer.h"

#include "animation/skeleton/attachment_vertices.h"
#include "engine/render/program_names.h"
#include "skeleton/atlas.h"
#include "skeleton/skeleton_reader.h"
#include "tests/library/animation/skeleton/skeleton_figures.h"

#include <gtest/gtest.h>

#include <array>

namespace {

using Pixel = std::array<int, 4>;
using support::readPixel;

class SkeletonRendererTest : public support::SkeletonFigures {
protected:
    // Writes the figure's file and loads it with the fixture's atlas. A null node is reported with
    // EXPECT_NE because ASSERT_NE cannot be used in a function that returns a value.
    eng::RefPtr<SkeletonRenderer> figure(int meshColumns = 2) {
        eng::RefPtr<SkeletonRenderer> node(
            SkeletonRenderer::createWithFile(writeFigure("figure.json", meshColumns), atlasFile));
        EXPECT_NE(node, nullptr);
        return node;
    }
    // Allows a difference of 1 in each channel, as blending in the frame buffer may round
    // differently from the vertex colour.
    static bool near(const Pixel& read, const Pixel& expected) {
        for (std::size_t channel = 0; channel < 4; ++channel) {
            if (std::abs(read[channel] - expected[channel]) > 1) {
                return false;
            }
        }
        return true;
    }
};

TEST_F(SkeletonRendererTest, EachVisibleAttachmentIsOneCommandInDrawOrderThroughTheNodesTransform) {
    const eng::RefPtr<SkeletonRenderer> node = figure();
    node->setPosition(1, 0);
    draw({node.get()});
    ASSERT_EQ(commands().size(), 3U);
    EXPECT_EQ(renderer.getDrawnBatches(), 3);
    // The square spans x 4 to 12 in the figure and 5 to 13 after the move, so pixel 5 is its first
    // column and pixel 4 is empty.
    EXPECT_EQ(readPixel(5, 5), (Pixel{255, 255, 255, 255}));
    EXPECT_EQ(readPixel(4, 5), (Pixel{0, 0, 0, 0})) << "moved one point right";
    EXPECT_EQ(readPixel(25, 23), (Pixel{255, 255, 255, 255}));
    EXPECT_EQ(readPixel(10, 21), (Pixel{255, 255, 255, 255}));
    // This point lies between the square, which ends at y 12, and the mesh, which begins at y 18.
    EXPECT_EQ(readPixel(16, 14), (Pixel{0, 0, 0, 0}));

    // The pool starts again at its first entry after the frame.
    afterDraw();
    EXPECT_TRUE(commands().empty());
}

TEST_F(SkeletonRendererTest, VertexColoursAndBlendPairsFollowOpacityAndTheSlotsBlendMode) {
    const eng::RefPtr<SkeletonRenderer> node = figure();
    node->setOpacity(128);
    draw({node.get()});
    const skel::Attachment& square = *node->getSkeleton()->findSlot("body")->attachment;
    const eng::Color4B colour = AttachmentVertices::of(square)->vertices[0].color;
    // With premultiplied colours the opacity goes into all four channels: white at opacity 128
    // becomes 128 in red, green, blue and alpha.
    EXPECT_EQ((Pixel{colour.r, colour.g, colour.b, colour.a}), (Pixel{128, 128, 128, 128}));
    EXPECT_TRUE(near(readPixel(8, 8), {128, 128, 128, 128}));
    std::vector<const TrianglesCommand*> drawn = commands();
    ASSERT_EQ(drawn.size(), 3U);
    EXPECT_EQ(drawn[0]->getBlendFunc(), (eng::BlendFunc{GL_ONE, GL_ONE_MINUS_SRC_ALPHA}));
    EXPECT_EQ(drawn[1]->getBlendFunc(), (eng::BlendFunc{GL_ONE, GL_ONE}));

    afterDraw();
    // With this off, the vertex keeps its full red, green and blue and carries the opacity in
    // alpha alone. The source factor then has to change from GL_ONE to GL_SRC_ALPHA so that the
    // blending applies it.
    node->setOpacityModifyRGB(false);
    draw({node.get()});
    const eng::Color4B straight = AttachmentVertices::of(square)->vertices[0].color;
    EXPECT_EQ((Pixel{straight.r, straight.g, straight.b, straight.a}), (Pixel{255, 255, 255, 128}));
    drawn = commands();
    ASSERT_EQ(drawn.size(), 3U);
    EXPECT_EQ(drawn[0]->getBlendFunc(), (eng::BlendFunc{GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA}));
    EXPECT_EQ(drawn[1]->getBlendFunc(), (eng::BlendFunc{GL_SRC_ALPHA, GL_ONE}));
}

TEST_F(SkeletonRendererTest, EachBlendModeHasItsPairWithAndWithoutPremultipliedColours) {
    struct Case {
        const char* mode;
        eng::BlendFunc premultiplied;
        eng::BlendFunc straight;
    };
    const Case cases[] = {
        {"normal", {GL_ONE, GL_ONE_MINUS_SRC_ALPHA}, {GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA}},
        {"additive", {GL_ONE, GL_ONE}, {GL_SRC_ALPHA, GL_ONE}},
        {"multiply", {GL_DST_COLOR, GL_ONE_MINUS_SRC_ALPHA}, {GL_DST_COLOR, GL_ONE_MINUS_SRC_ALPHA}},
        {"screen", {GL_ONE, GL_ONE_MINUS_SRC_COLOR}, {GL_ONE, GL_ONE_MINUS_SRC_COLOR}},
    };
    for (const Case& listed : cases) {
        SCOPED_TRACE(listed.mode);
        std::string json = figureJson();
        // The word occurs once in the file, as the blend mode of "glow", and 8 is its length. The
        // second command is therefore the one whose pair changes.
        json.replace(json.find("additive"), 8, listed.mode);
        const eng::RefPtr<SkeletonRenderer> node(
            SkeletonRenderer::createWithFile(folder.write("blended.json", json), atlasFile));
        ASSERT_NE(node, nullptr);
        for (const bool premultiplied : {true, false}) {
            node->setOpacityModifyRGB(premultiplied);
            draw({node.get()});
            const std::vector<const TrianglesCommand*> drawn = commands();
            ASSERT_EQ(drawn.size(), 3U);
            EXPECT_EQ(drawn[1]->getBlendFunc(), premultiplied ? listed.premultiplied : listed.straight);
            // Rewinds the pool, so that the next draw again yields three commands with "glow" at
            // index 1.
            afterDraw();
        }
    }
}

TEST_F(SkeletonRendererTest, VertexColoursTakeTheNodesOwnColourItsDisplayedOpacityAndCutFractions) {
    struct Case {
        const char* name;
        eng::Color3B parentColour; // cascaded to the node
        std::uint8_t parentOpacity;
        eng::Color3B colour;
        float slotAlpha;
        bool opacityModifyRGB;
        Pixel expected;
    };
    // Half a slot gives 127 and not 128, since 255 * 0.5 = 127.5 is cut to a whole number. In the
    // straight case only alpha is halved and the colour stays 255.
    const Case cases[] = {
        {"own colour", {255, 255, 255}, 255, {255, 128, 0}, 1, true, {255, 128, 0, 255}},
        {"a parent's colour is not taken", {0, 0, 255}, 255, {255, 255, 255}, 1, true, {255, 255, 255, 255}},
        {"a parent's opacity is", {255, 255, 255}, 128, {255, 255, 255}, 1, true, {128, 128, 128, 128}},
        {"half a slot", {255, 255, 255}, 255, {255, 255, 255}, 0.5F, true, {127, 127, 127, 127}},
        {"half a slot, straight", {255, 255, 255}, 255, {255, 255, 255}, 0.5F, false, {255, 255, 255, 127}},
    };
    for (const Case& listed : cases) {
        SCOPED_TRACE(listed.name);
        const auto parent = eng::makeRef<eng::Node>();
        // Both cascades are switched on, so the parent offers its colour and its opacity alike.
        // The cases then show that the vertices take only the opacity.
        parent->setCascadeColorEnabled(true);
        parent->setCascadeOpacityEnabled(true);
        parent->setColor(listed.parentColour);
        parent->setOpacity(listed.parentOpacity);
        const eng::RefPtr<SkeletonRenderer> node = figure();
        parent->addChild(node.get());
        node->setColor(listed.colour);
        node->setOpacityModifyRGB(listed.opacityModifyRGB);
        // The alpha is changed on the slot of the live skeleton, after loading, and has to show in
        // the next draw.
        skel::Slot& body = *node->getSkeleton()->findSlot("body");
        body.color.a = listed.slotAlpha;
        draw({parent.get()});
        const eng::Color4B colour = AttachmentVertices::of(*body.attachment)->vertices[0].color;
        EXPECT_EQ((Pixel{colour.r, colour.g, colour.b, colour.a}), listed.expected);
        afterDraw();
    }
}

TEST_F(SkeletonRendererTest, TheProgramIsChosenByEachAttachmentsTexture) {
    std::shared_ptr<skel::Atlas> atlas = SkeletonRenderer::readAtlas(atlasFile);
    ASSERT_NE(atlas, nullptr);
    // Only "glow" uses the second page, so the middle command alone should change its program
    // while the two on the first page keep theirs. The texture is altered before the node is made
    // from this atlas.
    atlas->pages()[1].texture->setAppendType(eng::Texture2D::kSideBySide);
    const eng::RefPtr<SkeletonRenderer> node(
        SkeletonRenderer::createWithFile(writeFigure("figure.json"), atlas));
    ASSERT_NE(node, nullptr);
    draw({node.get()});
    const std::vector<const TrianglesCommand*> drawn = commands();
    ASSERT_EQ(drawn.size(), 3U);
    const eng::GLProgramCache* programs = eng::GLProgramCache::getInstance();
    EXPECT_EQ(drawn[0]->getProgram(), programs->getGLProgram(eng::program_names::kTextureColor));
    EXPECT_EQ(drawn[1]->getProgram(), programs->getGLProgram(eng::program_names::kTextureColorAt1));
    EXPECT_EQ(drawn[2]->getProgram(), programs->getGLProgram(eng::program_names::kTextureColor));
}

TEST_F(SkeletonRendererTest, AMeshOfMoreThanFiveHundredVerticesIsDrawnWhole) {
    const eng::RefPtr<SkeletonRenderer> node = figure(300);
    // 300 columns of two vertices make 600.
    ASSERT_EQ(node->getSkeleton()->findSlot("net")->attachment->vertexCount(), 600);
    draw({node.get()});
    EXPECT_EQ(readPixel(3, 22), (Pixel{255, 255, 255, 255}));
    // The columns are 28 / 299 apart, about 0.094, so x 29 falls near column 288, which is vertex
    // 576. A mesh cut off at 500 vertices would end near x 25.
    EXPECT_EQ(readPixel(29, 22), (Pixel{255, 255, 255, 255})) << "its last hundred vertices";
}

TEST_F(SkeletonRendererTest, TheBoundingBoxCoversTheVisibleAttachmentsScaledFromThePosition) {
    const eng::RefPtr<SkeletonRenderer> node = figure();
    node->setPosition(100, 50);
    node->setScale(2);
    // An empty name takes the attachment off its slot, so that only the square is left to measure.
    ASSERT_TRUE(node->setAttachment("glow", ""));
    ASSERT_TRUE(node->setAttachment("net", ""));
    // The square's corner at 4 becomes 8 at scale 2 and is added to the position, giving 108 and
    // 58; its side of 8 becomes 16.
    EXPECT_EQ(node->getBoundingBox(), (eng::Rect{{108, 58}, {16, 16}}));
    ASSERT_TRUE(node->setAttachment("body", ""));
    // With nothing visible the box is empty, but it still lies at the node's position.
    EXPECT_EQ(node->getBoundingBox(), (eng::Rect{{100, 50}, {0, 0}}));
    EXPECT_FALSE(node->setAttachment("body", "missing"));

    // An empty skin name clears the skin; an unknown one changes nothing.
    EXPECT_TRUE(node->setSkin("bare"));
    EXPECT_FALSE(node->setSkin("unknown"));
    // The skin set before, "bare", is still in place after the failed call.
    EXPECT_NE(node->getSkeleton()->skin(), nullptr);
    EXPECT_TRUE(node->setSkin(""));
    EXPECT_EQ(node->getSkeleton()->skin(), nullptr);

    // Data loaded without what draws the attachments still has their extent.
    const std::shared_ptr<skel::Atlas> atlas = SkeletonRenderer::readAtlas(atlasFile);
    ASSERT_NE(atlas, nullptr);
    skel::AtlasAttachmentLoader loader(*atlas);
    std::string error;
    // release() ends the unique pointer's ownership, so the node is made from a bare pointer to
    // the data. If reading failed that pointer would be null, and `error` is printed below.
    const eng::RefPtr<SkeletonRenderer> undrawn(SkeletonRenderer::createWithData(
        skel::readJsonFile(writeFigure("plain.json"), loader, 1, &error).release(), true));
    ASSERT_NE(undrawn, nullptr) << error;
    // All three attachments count here: the mesh gives x 2 to 30 and the top at y 26, the square
    // gives the bottom at y 4, hence 28 by 22.
    EXPECT_EQ(undrawn->getBoundingBox(), (eng::Rect{{2, 4}, {28, 22}}));
}

TEST_F(SkeletonRendererTest, AnUnreadableFileGivesNoNode) {
    const std::string figureFile = writeFigure("figure.json");
    const std::string broken = folder.write("broken.json", "{\"skeleton\": 1, \"bones\": [");
    // The error output is captured so that the test can check that it names the files that could
    // not be found.
    testing::internal::CaptureStderr();
    EXPECT_EQ(SkeletonRenderer::createWithFile(folder.path() + "missing.json", atlasFile), nullptr);
    EXPECT_EQ(SkeletonRenderer::createWithFile(broken, atlasFile), nullptr);
    EXPECT_EQ(SkeletonRenderer::createWithFile(figureFile, folder.path() + "missing.atlas"), nullptr);
    // A null atlas is refused as well, even though the figure's file is good.
    EXPECT_EQ(SkeletonRenderer::createWithFile(figureFile, std::shared_ptr<skel::Atlas>()), nullptr);
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find("missing.json"), std::string::npos) << log;
    EXPECT_NE(log.find("missing.atlas"), std::string::npos) << log;
}

TEST_F(SkeletonRendererTest, AnAtlasGivenToTwoNodesIsSharedAndOutlivesThem) {
    std::shared_ptr<skel::Atlas> atlas = SkeletonRenderer::readAtlas(atlasFile);
    ASSERT_NE(atlas, nullptr);
    const std::string figureFile = writeFigure("figure.json");
    {
        const eng::RefPtr<SkeletonRenderer> first(SkeletonRenderer::createWithFile(figureFile, atlas));
        const eng::RefPtr<SkeletonRenderer> second(SkeletonRenderer::createWithFile(figureFile, atlas));
        ASSERT_NE(first, nullptr);
        ASSERT_NE(second, nullptr);
        eng::drainAutoreleasePool();
        // One owner is the local pointer and the other two are the nodes. The autorelease pool is
        // drained first so that nothing waiting there blurs the count.
        EXPECT_EQ(atlas.use_count(), 3);
        draw({first.get(), second.get()});
    }
    // Drains again, so that references left over from the draw cannot keep a node, and with it the
    // atlas, alive.
    eng::drainAutoreleasePool();
    EXPECT_EQ(atlas.use_count(), 1);
    EXPECT_NE(atlas->findRegion("white"), nullptr);
    ASSERT_NE(atlas->pages()[0].texture, nullptr);
    // A texture name other than 0 shows that the GL texture was not deleted along with the nodes.
    EXPECT_NE(atlas->pages()[0].texture->getName(), 0U);
}

TEST_F(SkeletonRendererTest, ANodeWithoutASkeletonDoesNothing) {
    const eng::RefPtr<SkeletonRenderer> node(SkeletonRenderer::create());
    node->setPosition(3, 4);
    node->update(1);
    node->setDebugBonesEnabled(true);
    node->setDebugSlotsEnabled(true);
    draw({node.get()});
    EXPECT_TRUE(commands().empty());
    EXPECT_EQ(renderer.getDrawnBatches(), 0);
    EXPECT_EQ(node->getSkeleton(), nullptr);
    EXPECT_EQ(node->findBone("root"), nullptr);
    // The same call succeeds on a node with a skeleton, where it clears the skin; here there is
    // nothing to clear.
    EXPECT_FALSE(node->setSkin(""));
    EXPECT_FALSE(node->setAttachment("body", ""));
    node->setToSetupPose();
    EXPECT_EQ(node->getBoundingBox(), (eng::Rect{{3, 4}, {0, 0}}));
    EXPECT_EQ(node->getProgram(),
              eng::GLProgramCache::getInstance()->getGLProgram(eng::program_names::kTextureColor));
}

TEST_F(SkeletonRendererTest, DebugDrawingOutlinesRegionsAndBones) {
    const eng::RefPtr<SkeletonRenderer> node = figure();
    // Leaves the square as the one visible attachment, so that the batches can be counted exactly.
    ASSERT_TRUE(node->setAttachment("net", ""));
    ASSERT_TRUE(node->setAttachment("glow", ""));
    node->setDebugSlotsEnabled(true);
    node->setDebugBonesEnabled(true);
    draw({node.get()});
    EXPECT_EQ(renderer.getDrawnBatches(), 4) << "the square, its outline, the bone's line and its point";
}

} // namespace
