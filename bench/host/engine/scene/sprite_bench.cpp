/*
 * Times one frame of a large sprite scene in two ways: moved() lets the scene graph visit its
 * nodes and the renderer draw them, while byHand() computes the corners in a plain loop and
 * submits them as one command. Both work on one Frame, which owns the texture, the renderer and
 * the frame counter they share. run() draws a frame before measuring, hands both ways to
 * bench::compare(), and reads the draw-call count only after one more moved().
 */
#include "bench/support/measure.h"
#include "bench/support/running_scene.h"
#include "engine/render/gl_program.h"
#include "engine/render/program_names.h"
#include "engine/scene/sprite.h"
#include "tests/support/gl_context.h"

#include <vector>

namespace {

using eng::AffineTransform;
using eng::V3F_C4B_T2F_Quad;

constexpr int kSprites = 10'000;
using bench::kDesign;

// 10,000 sprites of one 8x8 texture under one root, plain or each with its own white effect, drawn on a
// target of one pixel, against the same quads moved and written into one buffer by hand.
class Frame {
public:
    explicit Frame(bool effects) {
        support::useGLContext();
        eng::GLProgramCache::getInstance()->loadDefaultGLPrograms();
        // 8 × 8 texels of four bytes make 256, and with every byte at 255 the texture is opaque
        // white.
        constexpr std::size_t kTexelBytes = 256;
        const std::vector<std::uint8_t> texels(kTexelBytes, 255);
        _texture = eng::makeRef<eng::Texture2D>();
        _texture->initWithData(texels.data(), texels.size(), eng::PixelFormat::RGBA8888, 8, 8, {8, 8});
        _root = eng::makeRef<eng::Node>();
        for (int index = 0; index < kSprites; ++index) {
            auto sprite = eng::makeRef<eng::Sprite>();
            sprite->initWithTexture(_texture.get());
            if (effects) {
                sprite->setShaderWhiteEnabled(true);
                sprite->setShaderWhiteRate(static_cast<float>(index % 10) / 10);
            }
            // A grid of 100 columns: sprite 137 has column 37 and row 1, so it sits at (333, 6),
            // turned by 137 % 7 = 4.
            const int row = index / 100;
            sprite->setPosition(static_cast<float>(index % 100) * 9, static_cast<float>(row) * 6);
            sprite->setRotation(static_cast<float>(index % 7));
            // Kept in index order, so that byHand() can fill _quads[index] from _transforms[index]
            // without touching the sprites.
            _transforms.push_back(sprite->getNodeToParentTransform());
            _root->addChild(sprite.get());
        }
        // The first sprite's program serves the whole hand-written buffer, so it is read only once
        // the children exist and their effects are set.
        _program = static_cast<eng::Sprite*>(_root->getChildren().front().get())->getGLProgram();
        _renderer.setProjection(eng::Renderer::orthographic(kDesign));
        _quads.resize(kSprites);
        glViewport(0, 0, 1, 1);
    }
    ~Frame() { eng::GLProgramCache::getInstance()->purge(); }

    void moved() {
        // The offset alternates between 1 and 0, so the root's transform differs from one frame to
        // the next.
        _root->setPosition(static_cast<float>(++_frames % 2), 0);
        _root->visit(_renderer, AffineTransform::identity(), false);
        _renderer.render();
        // Waits until GL has executed the commands; otherwise the timing could end with drawing
        // still pending.
        glFinish();
    }
    void byHand() {
        const AffineTransform root = AffineTransform::translation(static_cast<float>(++_frames % 2), 0);
        const eng::Color4B white;
        for (int index = 0; index < kSprites; ++index) {
            // The sprite's own transform applies first and the root's after it, as for a child
            // under its parent.
            const AffineTransform transform = _transforms[index].then(root);
            const eng::Point tl = transform.apply(eng::Point{0, 8});
            const eng::Point bl = transform.apply(eng::Point{0, 0});
            const eng::Point tr = transform.apply(eng::Point{8, 8});
            const eng::Point br = transform.apply(eng::Point{8, 0});
            _quads[index] = {{tl.x, tl.y, 0, white, 0, 1},
                             {bl.x, bl.y, 0, white, 0, 0},
                             {tr.x, tr.y, 0, white, 1, 1},
                             {br.x, br.y, 0, white, 1, 0}};
        }
        // The command is a local that points into _quads, so it has to be rendered before this
        // method returns and before the buffer changes.
        eng::QuadCommand command;
        command.init(0, _texture->getName(), _program, eng::kBlendAlphaPremultiplied, _quads.data(),
                     _quads.size());
        _renderer.addCommand(&command);
        _renderer.render();
        glFinish();
    }
    long drawCalls() const { return _renderer.getDrawnBatches(); }

private:
    eng::GLProgram* _program = nullptr;
    eng::RefPtr<eng::Texture2D> _texture;
    std::vector<AffineTransform> _transforms;
    std::vector<V3F_C4B_T2F_Quad> _quads;
    eng::RefPtr<eng::Node> _root;
    eng::Renderer _renderer;
    long _frames = 0;
};

// Goal: fewer than 10 draw calls; "ratio" is the sprites' frame over the hand-filled buffer.
void run(benchmark::State& state, bool effects) {
    Frame frame(effects);
    frame.moved();
    bench::compare(
        state, [&] { frame.moved(); }, [&] { frame.byHand(); });
    frame.moved();
    state.counters["drawCalls"] = static_cast<double>(frame.drawCalls());
}

void TenThousandPlainSprites(benchmark::State& state) {
    run(state, false);
}
void TenThousandWhiteEffectSprites(benchmark::State& state) {
    run(state, true);
}

BENCHMARK(TenThousandPlainSprites)->Unit(benchmark::kMillisecond);
BENCHMARK(TenThousandWhiteEffectSprites)->Unit(benchmark::kMillisecond);

} // namespace
