#include "animation/flash/flash_pool.h"
#include "animation/flash/flash_segment.h"
#include "bench/support/measure.h"
#include "engine/files/file_utils.h"
#include "engine/render/gl_program.h"
#include "engine/script/lua_convert.h"
#include "tests/host/engine/images/image_fixtures.h"
#include "tests/library/animation/flash/keyframe_files.h"
#include "tests/support/gl_context.h"
#include "tests/support/lua_run.h"
#include "tests/support/temporary_folder.h"

#include <string>

namespace {

using fixtures::image;
using fixtures::keyframeFile;
using fixtures::nested;

constexpr int kLoopFrames = 100'000;
constexpr int kWarmUpFrames = 1'000;
constexpr int kHeads = 100;

// The files of both benchmarks, with their images loaded: "loop.ani", a chain tweened over 30 frames with
// short elements and a nested animation; "heads.ani", a chain head in each of 100 layers, at frames 0 to 99.
void files() {
    static const support::TemporaryFolder made;
    static const bool ready = [] {
        support::useGLContext();
        eng::GLProgramCache::getInstance()->loadDefaultGLPrograms();
        eng::FileUtils::getInstance()->setPackagePath(made.path());
        std::string pixels;
        for (int index = 0; index < 16; ++index) {
            pixels += std::string("\xff\0\0\xff", 4);
        }
        made.write("fx/red.png", fixtures::png(4, 4, 4, pixels));
        made.write("fx/inner.ani", keyframeFile({{0, {{0, image(1, "red.png")}, {6, image(1, "red.png")}}}}));
        made.write(
            "fx/loop.ani",
            keyframeFile(
                {{0,
                  {{0, image(1, "red.png", {.easeType = 1, .x = 0})},
                   {30, image(1, "red.png", {.easeType = 1, .x = 90})}}},
                 {1, {{3, image(2, "red.png")}, {9, image(3, "red.png")}, {12, nested(4, "inner.ani")}}}}));
        std::vector<fixtures::Layer> heads;
        for (int frame = 0; frame < kHeads; ++frame) {
            heads.push_back({frame, {{frame, image(1, "red.png")}}});
        }
        made.write("fx/heads.ani", keyframeFile(heads));
        FlashPool::getInstance()->preLoadFlashData("fx/loop.ani");
        FlashPool::getInstance()->preLoadFlashData("fx/heads.ani");
        return true;
    }();
    static_cast<void>(ready);
}

// A root of "loop.ani" that plays for ever, 100,000 frames after 1,000 to warm up, with a new frame
// script, which fires twice, whenever the last one is gone. Goal: as many live objects and script handlers
// after the frames as before ("objectsAfter" = "objectsBefore", "handlersAfter" = "handlersBefore"), while it
// plays on ("plays" about 3,200).
void LoopingKeyframeAnimation(benchmark::State& state) {
    files();
    eng::LuaEngine* lua = eng::LuaEngine::getInstance();
    long objectsBefore = 0;
    long objectsAfter = 0;
    long handlersBefore = 0;
    long handlersAfter = 0;
    int plays = 0;
    for (auto _ : state) {
        const eng::RefPtr<FlashSegment> segment(FlashSegment::create("fx/loop.ani"));
        segment->setPlayTimes(0);
        eng::push(lua->getMainState(), segment.get());
        lua_setglobal(lua->getMainState(), "segment");
        support::runLua("fired = 0 function onFrame(t) fired = fired + 1 end");
        segment->play(0, 0);
        const auto frames = [&](int count) {
            for (int frame = 0; frame < count; ++frame) {
                segment->updateFlash(0.02F);
                if (segment->getFrameScriptCount() == 0 && !segment->isFinish()) {
                    support::runLua("segment:addFrameScript(onFrame, segment:getFrame() + 1, 1)");
                }
                eng::drainAutoreleasePool();
            }
        };
        // Counted as a play ends, so that both counts see the same frame of it.
        const auto toTheEndOfAPlay = [&] {
            const int played = segment->getPlayCount();
            while (segment->getPlayCount() == played) {
                frames(1);
            }
        };
        frames(kWarmUpFrames);
        toTheEndOfAPlay();
        objectsBefore = eng::Ref::getLiveCount();
        handlersBefore = lua->getHandlerCount();
        const int playsBefore = segment->getPlayCount();
        frames(kLoopFrames);
        toTheEndOfAPlay();
        objectsAfter = eng::Ref::getLiveCount();
        handlersAfter = lua->getHandlerCount();
        plays = segment->getPlayCount() - playsBefore;
        support::runLua("segment = nil");
    }
    state.counters["objectsBefore"] = static_cast<double>(objectsBefore);
    state.counters["objectsAfter"] = static_cast<double>(objectsAfter);
    state.counters["handlersBefore"] = static_cast<double>(handlersBefore);
    state.counters["handlersAfter"] = static_cast<double>(handlersAfter);
    state.counters["plays"] = plays;
    state.counters["scriptCalls"] = std::stod(support::runLua("return fired"));
}

BENCHMARK(LoopingKeyframeAnimation)->Iterations(1)->Unit(benchmark::kMillisecond);

// "heads.ani" played from frame 2,000,000,000 against from its last frame, 99. Goal: the same work, the
// 100 chain heads made in both ("headsAtHugeStart", "headsAtLastFrame"), and a "ratio" of the two times
// near 1, which the frame number does not raise.
void HugeStartFrame(benchmark::State& state) {
    files();
    long headsAtLastFrame = 0;
    long headsAtHugeStart = 0;
    const auto playFrom = [](int frame, long& heads) {
        const eng::RefPtr<FlashSegment> segment(FlashSegment::create("fx/heads.ani"));
        segment->play(frame, 0);
        heads = segment->getChildrenCount();
        eng::drainAutoreleasePool();
    };
    bench::compare(
        state, [&] { playFrom(2'000'000'000, headsAtHugeStart); },
        [&] { playFrom(kHeads - 1, headsAtLastFrame); });
    state.counters["headsAtLastFrame"] = static_cast<double>(headsAtLastFrame);
    state.counters["headsAtHugeStart"] = static_cast<double>(headsAtHugeStart);
}

BENCHMARK(HugeStartFrame)->Unit(benchmark::kMicrosecond);

} // namespace
