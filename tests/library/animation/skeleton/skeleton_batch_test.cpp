/*
 * Exercises the pool that hands out a frame's triangle commands: entries are taken one after
 * another, rendered, and given back when the after-draw event fires. The fixture draws a 4x4 white
 * square through it and destroys the shared pool around each test, so that counts start afresh.
 * The cases cover reuse of entries, recovery from a lost event listener and the life of the GL
 * buffers that the commands share.
 */
#include "animation/skeleton/skeleton_batch.h"

#include "engine/core/director.h"
#include "engine/core/event_dispatcher.h"
#include "engine/render/program_names.h"
#include "tests/host/engine/scene/scene_drawing.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using support::readPixel;

class SkeletonBatchTest : public support::SceneDrawing {
protected:
    void SetUp() override {
        SceneDrawing::SetUp();
        SkeletonBatch::destroyInstance();
        const std::vector<std::uint8_t> white(16, 255);
        texture = textureFromBottomRow(2, 2, white);
        program = eng::GLProgramCache::getInstance()->getGLProgram(eng::program_names::kTextureColor);
        const float corners[4][2] = {{0, 0}, {0, 4}, {4, 4}, {4, 0}};
        for (int corner = 0; corner < 4; ++corner) {
            // Every corner samples the middle of a plain white texture, so a pixel read back
            // depends only on the vertex colour and on where the square lies.
            vertices[corner] = {corners[corner][0], corners[corner][1], 0, {255, 255, 255, 255}, 0.5F, 0.5F};
        }
    }
    void TearDown() override {
        SkeletonBatch::destroyInstance();
        events->removeAllEventListeners();
    }

    SkeletonBatch::Command* add(float x) {
        return SkeletonBatch::getInstance()->addCommand(
            renderer, nullptr, 0, texture.get(), program, eng::kBlendAlphaPremultiplied,
            {vertices.data(), indices.data(), 4, 6}, eng::AffineTransform::translation(x, 0));
    }
    void afterDraw() const { events->dispatchCustomEvent(eng::kEventAfterDraw); }

    eng::EventDispatcher* const events = eng::EventDispatcher::getInstance();
    eng::RefPtr<eng::Texture2D> texture;
    eng::GLProgram* program = nullptr;
    std::vector<eng::V3F_C4B_T2F> vertices = std::vector<eng::V3F_C4B_T2F>(4);
    std::vector<std::uint16_t> indices{0, 1, 2, 2, 3, 0};
};

TEST_F(SkeletonBatchTest, CommandsTakeConsecutiveEntriesWithCopiesAndTheNextFrameStartsAtTheFirst) {
    SkeletonBatch::Command* second = add(0);
    // The caller may rewrite its list for the next command at once.
    vertices[0].color = {0, 0, 0, 0};
    SkeletonBatch::Command* third = add(10);
    EXPECT_NE(second, third);
    renderer.render();
    // The first command was added before the list was cleared. Had it kept a pointer to the list
    // instead of a copy, this pixel would be transparent.
    EXPECT_EQ(readPixel(0, 0), (std::array<int, 4>{255, 255, 255, 255}));
    SkeletonBatch* batch = SkeletonBatch::existing();
    EXPECT_EQ(batch->used(), 2);
    // The size runs one ahead of the entries used: two taken, three held. The next frame also
    // takes two, so it must not grow.
    EXPECT_EQ(batch->size(), 3);

    afterDraw();
    EXPECT_EQ(batch->used(), 0);
    EXPECT_EQ(add(0), second) << "the first entry again";
    add(10);
    afterDraw();
    EXPECT_EQ(batch->size(), 3);
}

TEST_F(SkeletonBatchTest, APoolMadeAgainAfterTheEngineDroppedItsListenerStillRewinds) {
    // A restart's purge removes every listener, the one of a pool made between purgeGame and the purge
    // among them.
    add(0);
    events->removeAllEventListeners();
    // The pool has to be listening again by the end of this add, or the event below would leave
    // used() at 2.
    add(0);
    afterDraw();
    EXPECT_EQ(SkeletonBatch::existing()->used(), 0);
    for (int frame = 0; frame < 100; ++frame) {
        add(0);
        add(10);
        renderer.render();
        afterDraw();
    }
    // Without the rewind, a hundred frames of two commands would have left over two hundred
    // entries.
    EXPECT_EQ(SkeletonBatch::existing()->size(), 3);
}

TEST_F(SkeletonBatchTest, DestroyingThePoolRemovesOnlyItsOwnListenerAndDeletesTheSharedBuffersOnce) {
    int heard = 0;
    events->addCustomEventListener(eng::kEventAfterDraw, [&] { ++heard; });
    const long generated = TrianglesCommand::countGeneratedBuffers();
    add(0);
    add(10);
    renderer.render();
    afterDraw();
    {
        // A command that goes leaves the buffers to the others.
        const TrianglesCommand destroyed;
    }
    add(0);
    renderer.render();
    EXPECT_LE(TrianglesCommand::countGeneratedBuffers() - generated, 2) << "two buffers serve every command";
    const long before = TrianglesCommand::countGeneratedBuffers();

    SkeletonBatch::destroyInstance();
    EXPECT_EQ(SkeletonBatch::existing(), nullptr);
    afterDraw();
    // The test's own listener hears the event once before the pool goes and once after, which
    // shows that only the pool's listener was removed.
    EXPECT_EQ(heard, 2);
    // Destroying twice in a row is allowed; the second call finds no pool.
    SkeletonBatch::destroyInstance();

    add(0);
    renderer.render();
    // Exactly two more buffers show that the old pair was really given up with the pool.
    EXPECT_EQ(TrianglesCommand::countGeneratedBuffers(), before + 2) << "made again after the pool went";
    EXPECT_EQ(readPixel(1, 1), (std::array<int, 4>{255, 255, 255, 255}));
}

} // namespace
