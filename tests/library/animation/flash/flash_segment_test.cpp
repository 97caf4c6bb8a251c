/*
 * Exercises the playback of keyframe files: each test writes small files into a temporary folder,
 * creates a segment from them and checks its frame number, its child nodes and the Lua handlers
 * held for it. A segment is moved on in three ways: by director frames, by updateFlash with
 * seconds, or by updateFrame with a frame number, which needs no clock. The pool, the texture
 * cache, the file utilities and the Lua state are shared singletons, so the fixture resets what it
 * can around a test. Handler counts are therefore compared with a count taken earlier in the same
 * test, not with zero.
 */
#include "animation/flash/flash_segment.h"

#include "animation/flash/flash_pool.h"
#include "animation/flash/flash_sprite.h"
#include "engine/core/main_thread_queue.h"
#include "engine/files/file_utils.h"
#include "engine/script/lua_convert.h"
#include "engine/textures/texture_cache.h"
#include "resources/texture_manager.h"
#include "tests/host/engine/images/image_fixtures.h"
#include "tests/library/animation/flash/keyframe_files.h"
#include "tests/support/gl_context.h"
#include "tests/support/lua_run.h"
#include "tests/support/temporary_folder.h"
#include "tests/support/touch_scene.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace {

// An update of this many seconds is one frame of this many milliseconds, without rounding.
constexpr float kTick = 0.25F;
// Passed to setFrameInterval so that one updateFlash(kTick) is one frame: 0.25 s is 1000 / 4 = 250
// ms. The Lua scripts below write 250 out, so they have to change together with this pair.
constexpr int kTickInterval = 250;

using fixtures::image;
using fixtures::keyframeFile;
using fixtures::nested;
using support::runLua;

// Opaque red, 4 x 4.
std::string redImage() {
    std::string pixels;
    for (int index = 0; index < 16; ++index) {
        // The length 4 is given because a pixel contains zero bytes; built from the literal alone,
        // the string would end after its first byte. Sixteen rounds give 64 bytes, four for each
        // pixel.
        pixels += std::string("\xff\0\0\xff", 4);
    }
    return fixtures::png(4, 4, 4, pixels);
}

// Gives a test a running scene, a package folder holding fx/red.png, and helpers to load, step and
// inspect segments. Segments made by root() are children of the running scene, so the director's
// frames reach them.
class FlashPlayer : public support::WithGLPrograms<support::TouchScene> {
protected:
    // The base scene has to exist first. The file utilities are reset before the package path is
    // set, so that the path of this test's folder is the one in force when files are looked up.
    void SetUp() override {
        TouchScene::SetUp();
        eng::FileUtils::getInstance()->reset();
        eng::FileUtils::getInstance()->setPackagePath(folder.path());
        folder.write("fx/red.png", redImage());
        // The global hear appends the fileName of a report to the list heard. It is merely defined
        // here; a test that wants the reports registers it with the texture manager. Running this
        // again empties the list.
        runLua("heard = {} function hear(t) heard[#heard + 1] = t.fileName end");
        // What earlier tests left, with their handlers, goes now.
        eng::drainAutoreleasePool();
    }
    void TearDown() override {
        // Users go before what they use: first the pool with its loaded data, then the scene with
        // its sprites, and after these the texture cache and the texture manager.
        FlashPool::getInstance()->clearAll(true);
        TouchScene::TearDown();
        eng::TextureCache::destroyInstance();
        TextureManager::destroyInstance();
        eng::FileUtils::getInstance()->reset();
    }

    // A paused root of the file, written under `name` in the folder fx/ with its images loaded, in the
    // running scene.
    eng::RefPtr<FlashSegment> root(const std::string& name, const std::string& text) {
        folder.write("fx/" + name, text);
        // Loading ahead makes the sprites show their image from the first update. Without it
        // create still gives a segment, but its images may be pending, which the tests of late and
        // restarted loads want and therefore call create themselves.
        FlashPool::getInstance()->preLoadFlashData("fx/" + name);
        eng::RefPtr<FlashSegment> segment(FlashSegment::create("fx/" + name));
        // An ASSERT cannot be used in a function that returns a value, so a failed creation is
        // recorded here and the null pointer is returned to the test.
        EXPECT_TRUE(segment);
        if (segment) {
            director->getRunningScene()->addChild(segment.get());
        }
        return segment;
    }
    // Frames of the director, each moving its clock by `milliseconds`.
    void frames(int count, int milliseconds = 20) {
        for (int frame = 0; frame < count; ++frame) {
            // The elapsed time is handed in, so no real waiting takes place and the clock moves by
            // the same amount on each run.
            director->mainLoop(std::chrono::milliseconds(milliseconds));
        }
    }
    // The segment as the global `segment` of the Lua state.
    static void expose(FlashSegment* segment) {
        // Tests that wait for the segment to be destroyed also have to set this global to nil and
        // collect garbage, besides dropping their own pointer and the parent.
        lua_State* state = eng::LuaEngine::getInstance()->getMainState();
        eng::push(state, segment);
        lua_setglobal(state, "segment");
    }
    // Counts the handlers of the whole Lua engine, not those of one segment.
    static long handlers() { return eng::LuaEngine::getInstance()->getHandlerCount(); }
    // Lists the positions in child order, so a comparison checks the order of creation too. The
    // expected values are small whole numbers, which floats hold exactly, so vectors can be
    // compared directly.
    static std::vector<float> positionsX(const FlashSegment& segment) {
        std::vector<float> found;
        for (const auto& child : segment.getChildren()) {
            found.push_back(child->getPositionX());
        }
        return found;
    }
    // Null when the index is past the last child or the child is another kind of node, such as a
    // nested segment. Callers check the number of children first.
    static FlashSprite* sprite(const FlashSegment& segment, std::size_t index = 0) {
        return index < segment.getChildren().size()
                   ? dynamic_cast<FlashSprite*>(segment.getChildren()[index].get())
                   : nullptr;
    }

    support::TemporaryFolder folder;
};

// One element that lasts from frame 0 to `last`.
std::string lasting(int last) {
    // Both keyframes belong to element 1 of layer 0, so they form one chain shown by one node, and
    // `last` is also the frame on which a root of this file ends.
    return keyframeFile(
        {{0, {{0, image(1, "red.png", {.easeType = 1})}, {last, image(1, "red.png", {.easeType = 1})}}}});
}

// The expected frame is the begin frame plus the whole intervals in the elapsed time. With an
// interval of 20, 50 ms from frame 10 gives 10 + 2 = 12, the odd 10 ms making no frame; 50 + 20 =
// 70 ms from 0 gives 3. An interval of 0 leaves the frame where play put it.
TEST_F(FlashPlayer, ARootShowsNothingUntilItPlaysAndTurnsTimeIntoFrames) {
    struct Case {
        int interval;
        int beginFrame;
        std::vector<int> milliseconds;
        int frame;
    };
    // Updates of whole intervals reach their frames at once.
    for (const Case& played :
         {Case{20, 0, {50}, 2}, Case{20, 0, {50, 20}, 3}, Case{0, 0, {50, 500}, 0}, Case{20, 10, {50}, 12},
          Case{30, 0, {40, 40}, 2}, Case{20, 0, {20}, 1}, Case{20, 0, {20, 20, 20}, 3}, Case{20, 0, {40}, 2},
          Case{40, 0, {40, 40, 40}, 3}, Case{20, 5, {60}, 8}}) {
        const eng::RefPtr<FlashSegment> segment = root("long.ani", lasting(1000));
        segment->setFrameInterval(played.interval);
        // Time passes before play is called, to show that a root in a running scene stays at -1,
        // the frame before the first, and has no children.
        frames(3);
        EXPECT_EQ(segment->getFrame(), -1);
        EXPECT_EQ(segment->getChildrenCount(), 0);
        segment->play(played.beginFrame, 0);
        // The begin frame is set by play itself, before any time has passed.
        EXPECT_EQ(segment->getFrame(), played.beginFrame);
        for (const int milliseconds : played.milliseconds) {
            frames(1, milliseconds);
        }
        EXPECT_EQ(segment->getFrame(), played.frame) << played.interval << " " << played.beginFrame;
        EXPECT_EQ(segment->getChildrenCount(), 1);
        // Taken out of the scene, so that director frames of the following cases do not drive this
        // segment as well.
        segment->removeFromParent();
    }
}

TEST_F(FlashPlayer, AJumpCreatesTheChainHeadsOfEveryFramePassedInFrameOrder) {
    const eng::RefPtr<FlashSegment> segment =
        root("jump.ani", keyframeFile({{0, {{0, image(9, "red.png", {.x = 1})}, {20, image(9, "red.png")}}},
                                       {1, {{6, image(3, "red.png", {.x = 6})}}},
                                       {2, {{4, image(1, "red.png", {.x = 4})}}},
                                       {3, {{5, image(2, "red.png", {.x = 5})}}}}));
    // The chain of element 9 reaches to frame 20 but does not ease, so its x stays 1 instead of
    // moving towards the later keyframe's 0.
    segment->updateFrame(3);
    EXPECT_EQ(positionsX(*segment), std::vector<float>({1}));
    segment->updateFrame(6);
    // Layer order would give 1, 6, 4, 5 and order of element numbers 4, 5, 6, 1; the result
    // follows the frames. The single keyframes at 4 and 5 lie behind frame 6 and still get their
    // node in this update.
    EXPECT_EQ(positionsX(*segment), std::vector<float>({1, 4, 5, 6}));
}

TEST_F(FlashPlayer, AKeyframeTweensOnlyWhenTheNextOneEasesToo) {
    // Linking looks at the later keyframe's ease: with 0 there the chain still goes on, but jumps.
    struct Case {
        int laterEase;
        float xAtFive;
        int opacityAtFive;
    };
    // Frame 5 is halfway from 0 to 10. With easing, x is 0 + 0.5 * 100 = 50 and the opacity 255 *
    // 0.5 = 127.5, cut to 127. Without it, the values of the first keyframe hold until frame 10: x
    // 0 and opacity 255.
    for (const Case& eased : {Case{1, 50, 127}, Case{0, 0, 255}}) {
        const eng::RefPtr<FlashSegment> segment =
            root("tween.ani",
                 keyframeFile({{0,
                                {{0, image(1, "red.png", {.easeType = 1, .x = 0, .y = -10, .alpha = 1})},
                                 {10, image(1, "red.png",
                                            {.easeType = eased.laterEase,
                                             .x = 100,
                                             .y = -30,
                                             .zOrder = 3,
                                             .rotation = 90,
                                             .alpha = 0})},
                                 {30, image(1, "red.png", {.easeType = 1})}}}}));
        segment->updateFrame(5);
        ASSERT_EQ(segment->getChildrenCount(), 1);
        // This reference is read again after the update to frame 10, which works because the chain
        // moves on with the same node instead of making a new one per keyframe.
        const eng::Node& shown = *segment->getChildren()[0];
        EXPECT_FLOAT_EQ(shown.getPositionX(), eased.xAtFive);
        EXPECT_EQ(shown.getOpacity(), eased.opacityAtFive);
        segment->updateFrame(10);
        EXPECT_FLOAT_EQ(shown.getPositionX(), 100);
        // The file's y points down, so its -30 becomes 30 on the node.
        EXPECT_FLOAT_EQ(shown.getPositionY(), 30);
        EXPECT_FLOAT_EQ(shown.getRotation3D().z, 90);
        EXPECT_EQ(shown.getLocalZOrder(), 3);
        EXPECT_EQ(segment->getChildrenCount(), 1) << "a chain keeps its node";
        // The next case writes different text under the same name. The pool keeps loaded data by
        // name, so it has to be emptied or the old keyframes could be played again.
        FlashPool::getInstance()->clearAll(true);
        segment->removeFromParent();
    }
}

TEST_F(FlashPlayer, KeyframesPassedInOneUpdateAreCaughtUp) {
    const eng::RefPtr<FlashSegment> segment =
        root("steps.ani", keyframeFile({{0,
                                         {{0, image(1, "red.png", {.easeType = 1, .x = 0})},
                                          {2, image(1, "red.png", {.easeType = 1, .x = 20})},
                                          {4, image(1, "red.png", {.easeType = 1, .x = 40})},
                                          {8, image(1, "red.png", {.easeType = 1, .x = 80})}}}}));
    segment->updateFrame(0);
    // The step from 0 to 6 crosses the keyframes at 2 and 4 and ends between 4 and 8. Tweening has
    // to start from the last one crossed: 40 + (6 - 4) / (8 - 4) * 40 = 60.
    segment->updateFrame(6);
    EXPECT_EQ(positionsX(*segment), std::vector<float>({60}));
}

TEST_F(FlashPlayer, KeyframesMoreFramesApartThanAnIntHoldsTweenHalfWay) {
    const eng::RefPtr<FlashSegment> segment =
        root("far.ani", keyframeFile({{0,
                                       {{-2'000'000'000, image(1, "red.png", {.easeType = 1, .x = 0})},
                                        {2'000'000'000, image(1, "red.png", {.easeType = 1, .x = 100})}}}}));
    // Frames jumped back to, then on from there, reach the chain's head.
    segment->updateFrame(-2'000'000'001);
    // The keyframes are 4,000,000,000 frames apart, more than the 2,147,483,647 a 32-bit int
    // holds, so the distance needs a wider type. Frame 0 is 2,000,000,000 frames in, a share of
    // 0.5, which puts x at 50.
    segment->updateFrame(0);
    EXPECT_EQ(positionsX(*segment), std::vector<float>({50}));
}

// A keyframe with no successor gets its node for the update that reaches it and loses it on the
// next one. This holds for the lone keyframe at 1 as well as for the end of the chain at 3.
TEST_F(FlashPlayer, TheLastKeyframeShowsForOneUpdateAndTheRootFinishesWhenAllAreDone) {
    const eng::RefPtr<FlashSegment> segment =
        root("end.ani",
             keyframeFile(
                 {{0, {{0, image(1, "red.png", {.easeType = 1})}, {3, image(1, "red.png", {.easeType = 1})}}},
                  {1, {{1, image(2, "red.png")}}}}));
    segment->updateFrame(1);
    EXPECT_EQ(segment->getChildrenCount(), 2);
    segment->updateFrame(2);
    EXPECT_EQ(segment->getChildrenCount(), 1) << "the single keyframe at 1 ends";
    EXPECT_FALSE(segment->isFinish());
    segment->updateFrame(3);
    EXPECT_EQ(segment->getChildrenCount(), 1) << "the end of the chain shows once";
    // The root is finished in the same update that shows the last keyframe, while its node is
    // still there. Whoever waits for an empty segment needs one more update.
    EXPECT_TRUE(segment->isFinish());
    segment->updateFrame(4);
    EXPECT_EQ(segment->getChildrenCount(), 0);
}

TEST_F(FlashPlayer, AFinishedOneShotStaysFinishedAndEmpty) {
    const eng::RefPtr<FlashSegment> segment = root("once.ani", lasting(2));
    segment->setFrameInterval(kTickInterval);
    segment->play(0, 0);
    // The second update reaches frame 2, the last one, and finishes the play; the further two
    // leave room for the last node to be taken away before the emptiness is checked.
    for (int update = 0; update < 4; ++update) {
        segment->updateFlash(kTick);
    }
    ASSERT_TRUE(segment->isFinish());
    for (int update = 0; update < 100'010; ++update) {
        segment->updateFlash(kTick);
        // An ASSERT ends the test at the first failure, where an EXPECT could print its message up
        // to 100,010 times.
        ASSERT_EQ(segment->getChildrenCount(), 0) << "after " << update << " more frames";
    }
    EXPECT_TRUE(segment->isFinish());
    // Still one play after the long run, so a finished root neither restarts nor counts further.
    EXPECT_EQ(segment->getPlayCount(), 1);
}

TEST_F(FlashPlayer, PlayTimesCountsPlaysAndZeroPlaysForEver) {
    for (const int times : {1, 2, 3, 0}) {
        const eng::RefPtr<FlashSegment> segment = root("loop.ani", lasting(2));
        segment->setPlayTimes(times);
        segment->setFrameInterval(kTickInterval);
        segment->play(0, 0);
        // The first play ends on the second update, each further one two updates later.
        for (int update = 0; update < 201; ++update) {
            segment->updateFlash(kTick);
        }
        // Play number n ends on update 2 * n, so 200 updates hold 100 plays. The 201st update
        // falls inside the next play, which is why the endless case still shows one child, while
        // the counted ones have long finished and are empty.
        EXPECT_EQ(segment->getPlayCount(), times == 0 ? 100 : times) << times;
        EXPECT_EQ(segment->isFinish(), times != 0);
        EXPECT_EQ(segment->getChildrenCount(), times == 0 ? 1 : 0);
        segment->removeFromParent();
    }
}

TEST_F(FlashPlayer, AStopFramePausesAfterShowingItAndResumingGoesOn) {
    const eng::RefPtr<FlashSegment> segment = root("stop.ani", lasting(100));
    // The segment keeps its default interval here, so frames are checked against bounds. A
    // director frame may carry it a little past the stop frame, hence 12 or 13.
    segment->play(0, 0);
    frames(5);
    const int before = segment->getFrame();
    ASSERT_LT(before, 12);
    segment->stopPlay(12);
    frames(20);
    const int stopped = segment->getFrame();
    EXPECT_GE(stopped, 12);
    EXPECT_LE(stopped, 13);
    EXPECT_TRUE(segment->isPaused());
    frames(5);
    EXPECT_EQ(segment->getFrame(), stopped);

    // A paused root does take a reset: it goes back to -1 and drops its children. Resuming then
    // starts at the beginning, not at the frame where it was stopped.
    segment->reset();
    EXPECT_EQ(segment->getFrame(), -1);
    EXPECT_EQ(segment->getChildrenCount(), 0);
    segment->resumePlay();
    frames(3);
    const int again = segment->getFrame();
    EXPECT_GE(again, 2) << "from the start";
    EXPECT_LE(again, 3);
    EXPECT_EQ(segment->getChildrenCount(), 1);

    segment->reset();
    EXPECT_EQ(segment->getFrame(), again) << "a playing root ignores a reset";
    EXPECT_EQ(segment->getChildrenCount(), 1);
    // Frame 0 is already behind, so the pause comes from stopPlay itself, with no update in
    // between.
    segment->stopPlay(0);
    EXPECT_TRUE(segment->isPaused()) << "a stop frame reached already pauses at once";
}

TEST_F(FlashPlayer, FrameScriptsFireAfterTheirFrameAsOftenAsAsked) {
    const eng::RefPtr<FlashSegment> segment = root("scripts.ani", lasting(10));
    expose(segment.get());
    const long before = handlers();
    EXPECT_EQ(runLua(R"(
        fired = {}
        local function note(name) return function(t)
            assert(t.self == segment)
            fired[#fired + 1] = name .. segment:getFrame()
        end end
        segment:addFrameScript(note('a'), 5)
        segment:addFrameScript(note('b'), 2, 2)
        segment:addFrameScript(note('end'), 0)
        segment:addFrameScript(note('never'), -1)
        segment:addFrameScripts(note('s'), {3, 8})
        segment:addFrameScripts(note('beyond an int'), {1e12, -1e12})
        segment:setFrameInterval(250)
        segment:play()
    )"),
              "nil");
    // Five handlers are held for a, b, end, never and s, the two frames of s sharing one. The list
    // whose frames do not fit an int adds none.
    EXPECT_EQ(handlers(), before + 5);
    for (int update = 0; update < 14; ++update) {
        segment->updateFlash(kTick);
    }
    // A script fires on the update after its frame, so the one for 5 notes 6. The third argument
    // asks for repeats: 2 more calls turn frame 2 into b3, b4 and b5. Frame 0 stands for the end
    // of the animation and notes 10. Two scripts due in the same update, b4 and s4, run in the
    // order they were added.
    EXPECT_EQ(runLua("return table.concat(fired, ' ')"), "b3 b4 s4 b5 a6 s9 end10");
    EXPECT_EQ(handlers(), before + 1) << "only the script of frame -1 is left";
    EXPECT_EQ(segment->getFrameScriptCount(), 1U);
    segment->addFrameScript(eng::ScriptHandler(), 20, 0);
    EXPECT_EQ(segment->getFrameScriptCount(), 1U) << "a finished segment takes no more scripts";
}

TEST_F(FlashPlayer, ListedFramesShareOneHandlerThatGoesWithTheLastOfThem) {
    // The later frame first: its entry is taken out last, and the handler goes with it.
    eng::RefPtr<FlashSegment> segment = root("shared.ani", lasting(20));
    expose(segment.get());
    const long before = handlers();
    runLua(R"(
        calls = 0
        segment:setFrameInterval(250)
        segment:play(2)
        segment:addFrameScripts(function() calls = calls + 1 end, {8, 3, 1})
    )");
    EXPECT_EQ(segment->getFrameScriptCount(), 2U) << "frame 1 has passed";
    EXPECT_EQ(handlers(), before + 1);
    // Play began at 2, so eight updates reach frame 10 and both remaining entries fire: the one
    // for 3 at frame 4, the one for 8 at frame 9. The check inside the loop shows that the shared
    // handler is neither released after the first call nor kept after the second.
    for (int update = 0; update < 8; ++update) {
        segment->updateFlash(kTick);
        EXPECT_EQ(handlers(), before + (segment->getFrameScriptCount() > 0 ? 1 : 0));
    }
    EXPECT_EQ(runLua("return calls"), "2");
    EXPECT_EQ(handlers(), before);

    runLua("segment:addFrameScripts(function() end, {15, 16}) segment:addFrameScript(function() end, 17)");
    // Three entries but two handlers: frames 15 and 16 share one and 17 has its own. None of them
    // is reached before the segment goes.
    EXPECT_EQ(handlers(), before + 2);
    segment->removeFromParent();
    runLua("segment = nil collectgarbage()");
    // The last of the references to drop; parent and Lua have let go already, and draining the
    // pool below covers an autoreleased one.
    segment = nullptr;
    eng::drainAutoreleasePool();
    EXPECT_EQ(handlers(), before) << "the destructor releases each handler once";
}

TEST_F(FlashPlayer, AFrameScriptMayDestroyTheSegmentAndAddScriptsMeanwhile) {
    eng::RefPtr<FlashSegment> segment = root("destroyed.ani", lasting(20));
    expose(segment.get());
    // Keeps the address without owning the object. From here on the scene and Lua keep the segment
    // alive, and the first script takes both away.
    FlashSegment* const raw = segment.get();
    segment = nullptr;
    const long before = handlers();
    runLua(R"(
        calls = ''
        segment:addFrameScript(function(t)
            calls = calls .. 'first '
            t.self:addFrameScript(function() calls = calls .. 'added ' end, 4)
            t.self:removeFromParent()
            segment = nil
            collectgarbage()
        end, 2)
        segment:addFrameScript(function() calls = calls .. 'second ' end, 2)
        segment:setFrameInterval(250)
        segment:play()
    )");
    // Objects left waiting in the pool are released before the live count is taken, so that a
    // later drop in it comes from the updates.
    eng::drainAutoreleasePool();
    const long live = eng::Ref::getLiveCount();
    // The third frame passes frame 2, and the segment goes.
    for (int update = 0; update < 3; ++update) {
        // The scripts for frame 2 fire on the third update, during which the segment loses its
        // last owners. The loop has to stop there, since raw is dangling afterwards.
        raw->updateFlash(kTick);
    }
    EXPECT_LT(eng::Ref::getLiveCount(), live);
    // The second script was already due with the first and still runs, although the segment has
    // been let go in between. The one added meanwhile for frame 4 does not, as that frame is never
    // reached.
    EXPECT_EQ(runLua("return calls"), "first second ");
    eng::drainAutoreleasePool();
    EXPECT_EQ(handlers(), before) << "every handler is released once the segment is gone";
}

TEST_F(FlashPlayer, AScriptToldOfAMissingFileMayResetOrPlayTheSegmentInTheMiddleOfAnUpdate) {
    // The nested file reaches, at its frame 1, a file that is missing, whose report runs the script
    // while the root walks its elements.
    folder.write("fx/inner.ani", keyframeFile({{0, {{0, image(1, "red.png")}, {20, image(1, "red.png")}}},
                                               {1, {{1, nested(1, "gone.ani")}}}}));
    struct Case {
        const char* script;
        int frame;
        std::size_t children;
    };
    // The root is driven by updateFrame and was not playing, so the reset takes effect and leaves
    // -1 and no children. The play puts it at 5 at once, with the nested segment and the image
    // rebuilt, and the interrupted update must not overwrite that frame with 1.
    for (const Case& told : {Case{"segment:reset()", -1, 0}, Case{"segment:play(5)", 5, 2}}) {
        const eng::RefPtr<FlashSegment> segment =
            root("outer.ani", keyframeFile({{0, {{0, nested(1, "inner.ani")}}},
                                            {1, {{0, image(1, "red.png")}, {20, image(1, "red.png")}}}}));
        expose(segment.get());
        runLua(std::string("TextureManager:getInstance():registerDownloadResHandler(function() ") +
               told.script + " end)");
        segment->updateFrame(0);
        ASSERT_EQ(segment->getChildrenCount(), 2);
        segment->updateFrame(1);
        EXPECT_EQ(segment->getFrame(), told.frame) << told.script;
        EXPECT_EQ(segment->getChildrenCount(), told.children) << told.script;
        // An ordinary update afterwards shows that the root still works: from -1 or from 5, frame
        // 6 gives the nested segment and the image.
        segment->updateFrame(6);
        EXPECT_EQ(segment->getChildrenCount(), 2) << told.script;
        segment->removeFromParent();
        // The registered function uses the global segment, so it is replaced before that global
        // becomes nil. Emptying the pool and ending the manager lets the next case load and report
        // anew.
        runLua("TextureManager:getInstance():registerDownloadResHandler(hear) segment = nil");
        FlashPool::getInstance()->clearAll(true);
        TextureManager::destroyInstance();
    }
}

TEST_F(FlashPlayer, AFileThatNestsItselfEndsAtTheNestingBounds) {
    // Each level nests the file twice, which would double the segments at every level.
    const eng::RefPtr<FlashSegment> segment =
        root("self.ani", keyframeFile({{0, {{0, nested(1, "self.ani")}, {0, nested(2, "self.ani")}}},
                                       {1, {{0, image(1, "red.png")}, {40, image(1, "red.png")}}}}));
    segment->play(0, 0);
    int deepest = 0;
    long segments = 0;
    // Counts nested segments without the root, whose direct children have depth 1. It has to be a
    // std::function because the lambda calls itself.
    const std::function<void(const eng::Node&, int)> walk = [&](const eng::Node& node, int depth) {
        for (const auto& child : node.getChildren()) {
            if (dynamic_cast<const FlashSegment*>(child.get())) {
                ++segments;
                deepest = std::max(deepest, depth + 1);
            }
            walk(*child, depth + 1);
        }
    };
    walk(*segment, 0);
    // Unbounded, depth d would hold 2 to the power d segments: 2, 4, 8 and so on. The depth limit
    // is reached exactly and the total stays within its own limit, while a total above the depth
    // shows that nesting branches and is not cut down to a single chain.
    EXPECT_EQ(deepest, FlashSegment::kMostNestingDepth);
    EXPECT_LE(segments, FlashSegment::kMostNestedSegments);
    EXPECT_GT(segments, FlashSegment::kMostNestingDepth);
    // Nothing is checked afterwards; the frames show that a tree cut off at its bounds can still
    // be updated.
    frames(10);
}

TEST_F(FlashPlayer, ANestedAnimationPlaysOnTheRootsFramesFromWhereItStarted) {
    folder.write("fx/inner.ani",
                 keyframeFile({{0, {{0, image(1, "red.png", {.x = 7})}, {2, image(1, "red.png", {.x = 7})}}},
                               {1, {{1, image(2, "red.png", {.x = 8})}}}}));
    const eng::RefPtr<FlashSegment> segment =
        root("outer.ani", keyframeFile({{0, {{3, nested(1, "inner.ani")}}},
                                        {1, {{0, image(1, "red.png")}, {9, image(1, "red.png")}}}}));
    // Set before the nested segment is made, which then has the same height, as checked below.
    segment->setH(2);
    segment->updateFrame(3);
    ASSERT_EQ(segment->getChildrenCount(), 2);
    // Index 1, because the image of frame 0 was created before the nested segment of frame 3,
    // although the latter is on the lower layer.
    auto* inner = dynamic_cast<FlashSegment*>(segment->getChildren()[1].get());
    ASSERT_NE(inner, nullptr);
    EXPECT_EQ(inner->getInitAtRootFrame(), 3) << "the root's frame when the pool made it";
    EXPECT_EQ(inner->getRootFlashSegment(), segment.get());
    EXPECT_FLOAT_EQ(inner->getH(), 2);
    EXPECT_EQ(inner->getFrame(), 0);
    segment->updateFrame(4);
    // A nested segment counts from the root frame at which it was made: 4 - 3 = 1. It has no clock
    // of its own here, as the test updates the root alone.
    EXPECT_EQ(inner->getFrame(), 1);
    EXPECT_EQ(positionsX(*inner), std::vector<float>({7, 8}));
    EXPECT_EQ(inner->getRootFlashSegment(), segment.get());
}

TEST_F(FlashPlayer, HeightsLiftImagesByTheRootsTiltAndLeavesMayCancelItsTurn) {
    const eng::RefPtr<FlashSegment> segment =
        root("tilt.ani",
             keyframeFile({{0, {{0, image(1, "red.png", {.rotation = 10})}, {9, image(1, "red.png")}}, 10},
                           {1, {{0, image(2, "red.png")}, {9, image(2, "red.png")}}, -4}}));
    segment->setRotation3D({30, 0, 40});
    // The sine of the 30 degree tilt about x. It scales the layer's height: 10 * 0.5 lifts the
    // first image by 5.
    EXPECT_NEAR(segment->get3dHCorrected(), 0.5, 1e-6);
    segment->setLeavesNotRotate(true);
    segment->updateFrame(0);
    ASSERT_EQ(segment->getChildrenCount(), 2);
    EXPECT_NEAR(sprite(*segment, 0)->getRelatedY(), 5, 1e-5);
    // The layer height of -4 gives -1 here, not the -2 that the tilt factor would make of it.
    EXPECT_FLOAT_EQ(sprite(*segment, 1)->getRelatedY(), -1);
    // The image's own 10 degrees less the root's turn of 40, so that on screen the root's turn
    // cancels out.
    EXPECT_FLOAT_EQ(sprite(*segment, 0)->getRotation3D().z, -30);
    EXPECT_FLOAT_EQ(sprite(*segment, 0)->getGlobalZOrder(), 1);
    EXPECT_FLOAT_EQ(sprite(*segment, 1)->getGlobalZOrder(), -1);
    EXPECT_TRUE(segment->isRotation3DOrderZXY());
}

TEST_F(FlashPlayer, AnImageThatArrivesLateShowsOnTheNextUpdate) {
    folder.write("Image/Effect/late.ani",
                 keyframeFile({{0, {{0, image(1, "late.png", {.x = 3})}, {20, image(1, "late.png")}}}}));
    runLua("TextureManager:getInstance():registerDownloadResHandler(hear)");
    // Made without root(), so nothing is loaded ahead and no director frame moves it; the updates
    // below are the sole steps it takes.
    const eng::RefPtr<FlashSegment> segment(FlashSegment::create("Image/Effect/late.ani"));
    ASSERT_TRUE(segment);
    EXPECT_EQ(runLua("return table.concat(heard, ' ')"), "Image/Effect/late.png")
        << "the missing image is reported";
    segment->updateFrame(1);
    ASSERT_EQ(segment->getChildrenCount(), 1);
    EXPECT_EQ(sprite(*segment)->getTexture(), nullptr);
    // While the image is pending, the sprite exists but the keyframe's x of 3 is not applied to it
    // yet.
    EXPECT_FLOAT_EQ(sprite(*segment)->getPositionX(), 0);
    segment->updateFrame(2);
    EXPECT_EQ(sprite(*segment)->getTexture(), nullptr);

    eng::Texture2D* texture = eng::TextureCache::getInstance()->addImage("fx/red.png");
    ASSERT_NE(texture, nullptr);
    // A delivery counts when both the image path and the animation path match those of the waiting
    // file. Each of these two calls gets one of them wrong.
    FlashPool::getInstance()->asyncLoadTexture(texture, "Image/Effect/other.png", "Image/Effect/late.ani");
    FlashPool::getInstance()->asyncLoadTexture(texture, "Image/Effect/late.png", "Image/Effect/other.ani");
    segment->updateFrame(3);
    EXPECT_EQ(sprite(*segment)->getTexture(), nullptr) << "other paths change nothing";
    // The texture is handed over between updates, and the next update puts both the picture and
    // the keyframe's position on the existing sprite.
    FlashPool::getInstance()->asyncLoadTexture(texture, "Image/Effect/late.png", "Image/Effect/late.ani");
    segment->updateFrame(4);
    EXPECT_EQ(sprite(*segment)->getTexture(), texture);
    EXPECT_FLOAT_EQ(sprite(*segment)->getPositionX(), 3);
}

TEST_F(FlashPlayer, ImageLoadsThatARestartEndedAreAskedForAgain) {
    folder.write("fx/wait.ani", keyframeFile({{0, {{0, image(1, "red.png")}, {20, image(1, "red.png")}}}}));
    const eng::RefPtr<FlashSegment> first(FlashSegment::create("fx/wait.ani"));
    ASSERT_TRUE(first);
    // Holding the data keeps its address valid, so the comparison below shows that the second
    // segment gets the very same object from the pool, still with its pending image.
    const eng::RefPtr<CFlashData> data(first->getFlashData());
    // The restart ends the texture cache with the load still queued, and tells the pool so.
    eng::TextureCache::destroyInstance();
    FlashPool::getInstance()->forgetImageLoads();
    const eng::RefPtr<FlashSegment> second(FlashSegment::create("fx/wait.ani"));
    ASSERT_EQ(second->getFlashData(), data.get());
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // No director frame runs here, so the queued main-thread tasks have to be run by hand for the
    // load to be delivered. The deadline of 10 seconds turns a load that does not arrive into a
    // failure instead of a hang.
    while (!data->getPendingImages().empty() && std::chrono::steady_clock::now() < end) {
        eng::runMainThreadTasks();
        std::this_thread::yield();
    }
    EXPECT_TRUE(data->getPendingImages().empty()) << "the image is asked for again and arrives";
}

TEST_F(FlashPlayer, ScriptsSeeTheEnginesTypeNamesAndNoConstructors) {
    // The file that create falls back on when the named one is missing. While it is readable, the
    // script gets a segment with data even for missing.ani.
    folder.write("Image/Model/Public/empty.ani", lasting(1));
    folder.write("lua.ani", lasting(4));
    EXPECT_EQ(runLua(R"(
        local segment = FlashSegment:create('lua.ani')
        assert(tolua.type(segment) == 'eng.FlashSegment', tolua.type(segment))
        assert(FlashSegment.new == nil and FlashPool.new == nil)
        assert(tolua.type(NWGroupRenderNode:create()) == 'eng.NWGroupRenderNode')
        assert(segment:getFrame() == -1 and not segment:isFinish())
        segment:play()
        assert(segment:getFrame() == 0)
        segment:setH(3) segment:setBeginFrame(4) segment:setInitAtRootFrame(2)
        assert(segment:getH() == 3 and segment:getBeginFrame() == 4 and segment:getInitAtRootFrame() == 2)
        assert(segment:getRootFlashSegment() == segment)
        FlashPool:preLoadFlashData('lua.ani')
        FlashPool:clearAll()
        return FlashSegment:create('missing.ani'):getFlashData() ~= nil
    )"),
              "true");
    // Drops the fallback data already loaded, so that the emptied file is really read. With
    // nothing to fall back on, create gives nil.
    FlashPool::getInstance()->clearAll(true);
    folder.write("Image/Model/Public/empty.ani", "");
    EXPECT_EQ(runLua("return FlashSegment:create('missing.ani')"), "nil");
}

} // namespace
