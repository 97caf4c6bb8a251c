/*
 * Measures the drawing effects by draw calls, renders and live GL objects, with elapsed time as a
 * side figure. Each benchmark loads the shader programs, builds its node, works it in the timed
 * loop and purges the programs at the end. Where leftovers are counted, the autorelease pool is
 * drained before the baseline is read and again before the final count, so that objects merely
 * waiting in the pool do not distort the difference.
 */
#include "bench/support/measure.h"
#include "bench/support/running_scene.h"
#include "engine/core/director.h"
#include "engine/render/gl_view.h"
#include "engine/render/render_texture.h"
#include "engine/render/renderer.h"
#include "engine/render/texture_2d.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"
#include "engine/textures/texture_cache.h"
#include "tests/support/gl_context.h"
#include "tests/support/temporary_folder.h"
#include "ui/core/qz_glow_filter.h"
#include "ui/core/qz_gray_sprite.h"
#include "ui/core/qz_poly_sprite.h"
#include "ui/core/qz_render_texture.h"
#include "ui/core/qz_touch_control.h"

#include <span>

namespace {

using bench::kDesign;
using bench::runningScene;

eng::RefPtr<eng::Texture2D> whiteTexture(int side) {
    // Four bytes a texel, all 255, make opaque white; a side of 8 takes 256 bytes. The cast comes
    // first so that the product is worked out in size_t, not int.
    const std::vector<std::uint8_t> texels(static_cast<std::size_t>(side) * side * 4, 255);
    auto texture = eng::makeRef<eng::Texture2D>();
    texture->initWithData(texels.data(), texels.size(), eng::PixelFormat::RGBA8888, side, side,
                          {static_cast<float>(side), static_cast<float>(side)});
    return texture;
}

// The draw calls of one frame of the node.
long drawCallsOf(eng::Node* node) {
    // A new renderer for each call, so the batch count read below owes nothing to an earlier
    // frame.
    eng::Renderer renderer;
    renderer.setProjection(eng::Renderer::orthographic(kDesign));
    glViewport(0, 0, 1, 1);
    node->visit(renderer, eng::AffineTransform::identity(), true);
    renderer.render();
    // Waits until GL has finished the frame, so that its work falls inside the caller's timing.
    glFinish();
    return renderer.getDrawnBatches();
}

void withPrograms() {
    support::useGLContext();
    eng::GLProgramCache::getInstance()->loadDefaultGLPrograms();
}

// Goal: "children" 1 and "textures" 0 after 10,000 setProcess calls.
void GraySpriteProcess(benchmark::State& state) {
    withPrograms();
    const auto texture = whiteTexture(64);
    auto sprite = eng::makeRef<QZGraySprite>();
    sprite->initWithTexture(texture.get());
    eng::drainAutoreleasePool();
    const long textures = eng::Texture2D::getLiveCount();
    for (auto _ : state) {
        for (int step = 0; step < 10000; ++step) {
            // Runs from 0 to 0.99 a hundred times over: step 250 gives 0.5. The value changes from
            // one step to the next, so no call merely repeats the last.
            sprite->setProcess(static_cast<float>(step % 100) / 100);
        }
        eng::drainAutoreleasePool();
    }
    state.counters["children"] = static_cast<double>(sprite->getChildrenCount());
    state.counters["textures"] = static_cast<double>(eng::Texture2D::getLiveCount() - textures);
    eng::GLProgramCache::getInstance()->purge();
}
BENCHMARK(GraySpriteProcess)->Iterations(1);

// Goal: "drawCalls" 1 for a polygon sprite of 64 triangles.
void PolySpriteDraw(benchmark::State& state) {
    withPrograms();
    runningScene();
    const auto texture = whiteTexture(8);
    // The cache entry lets the sprite be created from a path for which no file is written here.
    eng::TextureCache::getInstance()->addTexture(texture.get(), "/bench/white");
    std::vector<eng::Point> uv;
    std::vector<int> corners;
    // The points form a strip: from the third on, each closes a triangle with the two before it.
    // Point 2 gives corners 0, 1, 2 and point 65 gives 63, 64, 65, so there are 64 triangles and
    // 192 corners.
    for (int index = 0; index < 66; ++index) {
        uv.push_back({static_cast<float>(index % 2), static_cast<float>(index) / 65});
        if (index >= 2) {
            corners.insert(corners.end(), {index - 2, index - 1, index});
        }
    }
    const eng::RefPtr<QZPolySprite> sprite(
        QZPolySprite::create("/bench/white", uv.data(), 66, corners.data()));
    long calls = 0;
    for (auto _ : state) {
        calls = drawCallsOf(sprite.get());
    }
    state.counters["drawCalls"] = static_cast<double>(calls);
    eng::TextureCache::destroyInstance();
    eng::GLProgramCache::getInstance()->purge();
}
BENCHMARK(PolySpriteDraw);

// Goal: "drawCalls" 1 for the ribbon of a finger that has moved 16 steps (its particles stopped).
void FingerRibbonDraw(benchmark::State& state) {
    withPrograms();
    runningScene();
    const support::TemporaryFolder folder;
    const std::string file = folder.write("still.json", R"({"emissionRate": 0})");
    const eng::RefPtr<QZTouchControl> control(QZTouchControl::create(file.c_str()));
    eng::Director::getInstance()->getRunningScene()->addChild(control.get());
    // Taking the phase as a member pointer lets one helper begin, move and end the same touch, id
    // 0 at height 300.
    const auto finger = [](void (eng::GLView::*phase)(std::span<const eng::GLView::TouchPoint>), float x) {
        const eng::GLView::TouchPoint point{0, {x, 300}};
        (eng::GLView::getInstance()->*phase)({&point, 1});
    };
    long calls = 0;
    for (auto _ : state) {
        state.PauseTiming();
        finger(&eng::GLView::handleTouchesBegin, 100);
        // The moves run from 110 to 260 in steps of 10, and the finger is later lifted where the
        // last one left it.
        for (int step = 1; step <= 16; ++step) {
            finger(&eng::GLView::handleTouchesMove, 100 + 10.0F * static_cast<float>(step));
        }
        state.ResumeTiming();
        calls = drawCallsOf(control.get());
        // Lifting the finger is kept out of the timing, but it is needed: the next iteration
        // begins touch 0 again.
        state.PauseTiming();
        finger(&eng::GLView::handleTouchesEnd, 260);
        state.ResumeTiming();
    }
    state.counters["drawCalls"] = static_cast<double>(calls);
    control->removeFromParent();
    eng::GLProgramCache::getInstance()->purge();
}
BENCHMARK(FingerRibbonDraw);

// Goal: "rendersPerFrame" 0 over 100 frames, "rendersPerChange" 1, and "textures" and "frameBuffers" 0
// left over 1,000 changes.
void GlowChangesAndFrames(benchmark::State& state) {
    withPrograms();
    runningScene();
    const auto texture = whiteTexture(32);
    const eng::RefPtr<QZGlowFilter> glow(
        QZGlowFilter::create(eng::Sprite::createWithTexture(texture.get()), 4, {255, 0, 0}, 255));
    eng::drainAutoreleasePool();
    // Read once the filter exists, so what it holds itself belongs to the baseline.
    const long textures = eng::Texture2D::getLiveCount();
    const long frameBuffers = eng::RenderTexture::getLiveCount();
    long framesRendered = 0;
    long changesRendered = 0;
    for (auto _ : state) {
        const long before = glow->getRenderCount();
        for (int frame = 0; frame < 100; ++frame) {
            drawCallsOf(glow.get());
        }
        // The render count is a running total, so each phase is a difference. With 1 before, 1
        // after the frames and 1001 after the changes, the frames rendered 0 times and the changes
        // 1,000 times.
        framesRendered = glow->getRenderCount() - before;
        for (int change = 0; change < 1000; ++change) {
            // The cast wraps at 256, so 255 is followed by 0 and neighbouring calls still pass
            // different colours. The first, 0, also differs from the 255 that the filter was
            // created with.
            glow->setShadowColor({static_cast<std::uint8_t>(change), 0, 0});
        }
        changesRendered = glow->getRenderCount() - before - framesRendered;
        eng::drainAutoreleasePool();
    }
    state.counters["rendersPerFrame"] = static_cast<double>(framesRendered) / 100;
    state.counters["rendersPerChange"] = static_cast<double>(changesRendered) / 1000;
    state.counters["textures"] = static_cast<double>(eng::Texture2D::getLiveCount() - textures);
    state.counters["frameBuffers"] = static_cast<double>(eng::RenderTexture::getLiveCount() - frameBuffers);
    eng::GLProgramCache::getInstance()->purge();
}
BENCHMARK(GlowChangesAndFrames)->Iterations(1);

// Goal: "textures" and "frameBuffers" 0 left over 1,000 captures, each released.
void CapturesLeaveNothing(benchmark::State& state) {
    withPrograms();
    runningScene();
    const auto texture = whiteTexture(16);
    const eng::RefPtr<eng::Sprite> sprite(eng::Sprite::createWithTexture(texture.get()));
    const eng::RefPtr<QZRenderTexture> capture(QZRenderTexture::create());
    eng::drainAutoreleasePool();
    const long textures = eng::Texture2D::getLiveCount();
    const long frameBuffers = eng::RenderTexture::getLiveCount();
    for (auto _ : state) {
        for (int round = 0; round < 500; ++round) {
            // Two captures a round make the 1,000. The image is released here by its caller, while
            // the texture is left to the pool drained after the rounds.
            capture->node2Image(sprite.get())->release();
            benchmark::DoNotOptimize(capture->node2Texture(sprite.get()));
        }
        eng::drainAutoreleasePool();
    }
    state.counters["textures"] = static_cast<double>(eng::Texture2D::getLiveCount() - textures);
    state.counters["frameBuffers"] = static_cast<double>(eng::RenderTexture::getLiveCount() - frameBuffers);
    eng::GLProgramCache::getInstance()->purge();
}
BENCHMARK(CapturesLeaveNothing)->Iterations(1);

} // namespace
