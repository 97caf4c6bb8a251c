/*
 * Checks how FlashPool caches animation files, follows nested ones, falls back when a file is
 * missing and makes nodes for elements. The fixture points the file utilities at a temporary
 * folder, so relative names such as Image/Fx/one.ani serve both as files and as keys of the pool.
 * A Lua handler collects the name of every file reported missing, and heard() returns them for
 * comparison. The pool is a single shared object, so TearDown() empties it after each test.
 */
#include "animation/flash/flash_pool.h"

#include "animation/flash/flash_segment.h"
#include "animation/flash/flash_sprite.h"
#include "engine/files/file_utils.h"
#include "engine/textures/texture_cache.h"
#include "resources/texture_manager.h"
#include "tests/library/animation/flash/keyframe_files.h"
#include "tests/support/gl_context.h"
#include "tests/support/lua_run.h"
#include "tests/support/temporary_folder.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using fixtures::image;
using fixtures::keyframeFile;
using fixtures::nested;
using support::runLua;

class FlashFiles : public support::WithGLPrograms<testing::Test> {
protected:
    void SetUp() override {
        eng::FileUtils::getInstance()->reset();
        eng::FileUtils::getInstance()->setPackagePath(folder.path());
        // Assigning a new table to the global "heard" drops the names from earlier tests. The
        // handler adds each reported fileName at the end, so the order of the reports is kept.
        runLua("heard = {} TextureManager:getInstance():registerDownloadResHandler("
               "function(t) heard[#heard + 1] = t.fileName end)");
    }
    void TearDown() override {
        pool->clearAll(true);
        eng::TextureCache::destroyInstance();
        TextureManager::destroyInstance();
        eng::FileUtils::getInstance()->reset();
    }
    static std::string heard() { return runLua("return table.concat(heard, ' ')"); }

    // A file whose one keyframe lasts `last` frames.
    static std::string plain(int last = 1) {
        // The second keyframe, at "last", closes the first one: plain(5) ends it at frame 4.
        return keyframeFile({{0, {{0, image(1, "a.png")}, {last, image(1, "a.png")}}}});
    }

    FlashPool* const pool = FlashPool::getInstance();
    support::TemporaryFolder folder;
};

TEST_F(FlashFiles, EachFileIsReadOnceAndPlayersKeepTheirOwnData) {
    folder.write("Image/Fx/one.ani", plain());
    const eng::RefPtr<FlashSegment> first(pool->allocFlashSegment("Image/Fx/one.ani", true));
    // The new text is no animation, so if the pool went back to the file, the second segment could
    // not get the same data as the first.
    folder.write("Image/Fx/one.ani", "not read again");
    const eng::RefPtr<FlashSegment> second(pool->allocFlashSegment("Image/Fx/one.ani", true));
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first->getFlashData(), second->getFlashData());
    EXPECT_TRUE(pool->isCached("Image/Fx/one.ani"));

    // Holds a reference of its own, so the comparison after the clear is with an object that
    // certainly still exists.
    const eng::RefPtr<CFlashData> data(first->getFlashData());
    pool->clearAll(true);
    EXPECT_FALSE(pool->isCached("Image/Fx/one.ani"));
    EXPECT_EQ(first->getFlashData(), data.get()) << "clearing the pool leaves players alone";
    first->updateFrame(0);
    // The element gets its node even though its image cannot be found.
    EXPECT_EQ(first->getChildrenCount(), 1);
    EXPECT_EQ(heard(), "Image/Fx/a.png") << "the image is missing, once";
}

TEST_F(FlashFiles, APartialClearKeepsWhatWasPreloadedWithItsNestedFiles) {
    // kept.ani names itself as a nested file, so preloading must not follow it round for ever.
    // far.ani has a slash in its name and is looked up as it stands, not under Image/Fx.
    folder.write("Image/Fx/kept.ani", keyframeFile({{0,
                                                     {{0, nested(1, "inner.ani")},
                                                      {0, nested(2, "kept.ani")},
                                                      {0, nested(3, "Image/Other/far.ani")}}}}));
    folder.write("Image/Fx/inner.ani", plain());
    folder.write("Image/Other/far.ani", plain());
    folder.write("Image/Fx/loose.ani", plain());
    pool->preLoadFlashData("Image/Fx/kept.ani");
    // Cached by a plain load and not preloaded, which makes it the one file that a partial clear
    // may drop.
    ASSERT_NE(pool->loadFlashData("Image/Fx/loose.ani", true), nullptr);
    EXPECT_TRUE(pool->isCached("Image/Fx/inner.ani"));
    EXPECT_TRUE(pool->isCached("Image/Other/far.ani")) << "the nested file that players play";
    // Putting the directory in front would have given Image/Fx/Image/Other/far.ani, which does not
    // exist and would have been reported.
    EXPECT_EQ(heard().find("far.ani"), std::string::npos) << heard();

    pool->clearAll(false);
    for (const char* kept : {"Image/Fx/kept.ani", "Image/Fx/inner.ani", "Image/Other/far.ani"}) {
        EXPECT_TRUE(pool->isCached(kept)) << kept;
    }
    EXPECT_FALSE(pool->isCached("Image/Fx/loose.ani"));
    pool->clearAll(true);
    EXPECT_FALSE(pool->isCached("Image/Fx/kept.ani"));
    EXPECT_FALSE(pool->isCached("Image/Fx/inner.ani"));
}

TEST_F(FlashFiles, AMissingFilePlaysTheFallbackAndIsReported) {
    EXPECT_EQ(pool->allocFlashSegment("Image/Fx/none.ani", true), nullptr);
    // The fallback is tried after the file itself and is missing too, so both are reported in that
    // order and the result is null.
    EXPECT_EQ(heard(), "Image/Fx/none.ani Image/Model/Public/empty.ani");

    folder.write(FlashPool::kFallbackAnimation, plain());
    FlashSegment* segment = pool->allocFlashSegment("Image/Fx/none.ani", true);
    ASSERT_NE(segment, nullptr);
    EXPECT_EQ(segment->getFlashData()->getPath(), FlashPool::kFallbackAnimation);
    // The fallback is not stored under the missing name, so that name does not pass for a loaded
    // file.
    EXPECT_FALSE(pool->isCached("Image/Fx/none.ani"));
}

TEST_F(FlashFiles, ANestedNameWithASlashStandsAsItIsAndOtherwiseLiesBesideItsFile) {
    EXPECT_EQ(FlashPool::fullPathForFilename("Image/Fx", "b.ani"), "Image/Fx/b.ani");
    EXPECT_EQ(FlashPool::fullPathForFilename("Image/Fx", "Image/Other/c.ani"), "Image/Other/c.ani");

    folder.write("Image/Fx/outer.ani",
                 keyframeFile({{0, {{0, nested(1, "b.ani")}}}, {1, {{0, nested(2, "Image/Other/c.ani")}}}}));
    folder.write("Image/Fx/b.ani", plain(5));
    folder.write("Image/Other/c.ani", plain(5));
    // Nothing is preloaded here: the segment itself has to bring both nested files into the pool.
    const eng::RefPtr<FlashSegment> segment(FlashSegment::create("Image/Fx/outer.ani"));
    segment->play(0, 0);
    ASSERT_EQ(segment->getChildrenCount(), 2);
    EXPECT_TRUE(pool->isCached("Image/Fx/b.ani"));
    EXPECT_TRUE(pool->isCached("Image/Other/c.ani"));
    for (const auto& child : segment->getChildren()) {
        const auto* inner = dynamic_cast<const FlashSegment*>(child.get());
        ASSERT_NE(inner, nullptr);
        EXPECT_FALSE(inner->isPlaying()) << "a nested segment runs no update of its own";
        EXPECT_EQ(inner->getChildrenCount(), 1);
    }
}

TEST_F(FlashFiles, ElementNodesFollowTheirType) {
    folder.write("Image/Fx/types.ani", plain());
    const eng::RefPtr<FlashSegment> segment(pool->allocFlashSegment("Image/Fx/types.ani", true));
    const eng::RefPtr<FlashElementData> element(FlashElementData::create());
    element->h = 4;
    segment->setH(2);
    segment->set3dHCorrected(0.5F);

    const eng::RefPtr<eng::Node> node(pool->allocNode(element.get(), segment.get()));
    auto* sprite = dynamic_cast<FlashSprite*>(node.get());
    ASSERT_NE(sprite, nullptr);
    // (4 + 2) * 0.5 = 3: the heights of element and segment are added, then scaled by the
    // correction. A correction of 0 therefore takes away the whole lift.
    EXPECT_FLOAT_EQ(sprite->getRelatedY(), 3);
    segment->set3dHCorrected(0);
    EXPECT_FLOAT_EQ(dynamic_cast<FlashSprite*>(pool->allocNode(element.get(), segment.get()))->getRelatedY(),
                    0);

    // No node is made for an unknown type, so callers have to expect null.
    element->type = 7;
    EXPECT_EQ(pool->allocNode(element.get(), segment.get()), nullptr);
    element->type = FlashElementData::kAnimation;
    element->value = "missing.ani";
    EXPECT_EQ(pool->allocNode(element.get(), segment.get()), nullptr) << "nor the fallback exists";

    segment->addChild(sprite);
    // Detaches the sprite from the segment. node still holds a reference, so the sprite can be
    // asked for its parent afterwards.
    FlashPool::freeNode(sprite, FlashElementData::kImage);
    EXPECT_EQ(sprite->getParent(), nullptr);
}

} // namespace
