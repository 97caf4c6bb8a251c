#include "bench/support/measure.h"
#include "bench/support/running_scene.h"
#include "engine/render/program_names.h"
#include "engine/render/renderer.h"
#include "engine/render/texture_2d.h"
#include "engine/scene/node.h"
#include "tests/support/gl_context.h"

namespace {

using eng::AffineTransform;
using eng::V3F_C4B_T2F_Quad;

constexpr int kQuads = 10'000;
using bench::kDesign;

struct WhiteRate final : eng::UniformSetter {
    void setUniformLocationExtend(eng::GLProgram* program) override {
        program->setUniform("a_white_rate", rate);
    }
    float rate = 0;
};

// The corners of a node's content in the world, with its texture's whole area.
V3F_C4B_T2F_Quad worldQuad(const AffineTransform& transform, eng::Size size) {
    const eng::Color4B white;
    const eng::Point tl = transform.apply(eng::Point{0, size.height});
    const eng::Point bl = transform.apply(eng::Point{0, 0});
    const eng::Point tr = transform.apply(eng::Point{size.width, size.height});
    const eng::Point br = transform.apply(eng::Point{size.width, 0});
    return {{tl.x, tl.y, 0, white, 0, 1},
            {bl.x, bl.y, 0, white, 0, 0},
            {tr.x, tr.y, 0, white, 1, 1},
            {br.x, br.y, 0, white, 1, 0}};
}

// A textured node as a sprite draws: its quad is moved into the world only when its transform changes.
class QuadNode final : public eng::Node {
public:
    QuadNode(GLuint texture, eng::GLProgram* program, eng::UniformSetter* uniforms)
        : _texture(texture), _program(program), _uniforms(uniforms) {}

    void draw(eng::Renderer& renderer, const AffineTransform& transform, bool transformChanged) override {
        if (transformChanged) {
            _quad = worldQuad(transform, getContentSize());
        }
        _command.init(getGlobalZOrder(), _texture, _program, eng::kBlendAlphaPremultiplied, &_quad, 1,
                      _uniforms);
        renderer.addCommand(&_command);
    }

private:
    GLuint _texture;
    eng::GLProgram* _program;
    eng::UniformSetter* _uniforms;
    V3F_C4B_T2F_Quad _quad;
    eng::QuadCommand _command;
};

// 10,000 small nodes of one texture under one root, drawn on a target of one pixel, so that the GL
// work left is the same vertex processing on both sides.
class Frame {
public:
    explicit Frame(const char* programName, bool effects) {
        support::useGLContext();
        eng::GLProgramCache::getInstance()->loadDefaultGLPrograms();
        _program = eng::GLProgramCache::getInstance()->getGLProgram(programName);
        const std::uint8_t texel[] = {255, 255, 255, 255};
        _texture = eng::makeRef<eng::Texture2D>();
        _texture->initWithData(texel, 4, eng::PixelFormat::RGBA8888, 1, 1, {1, 1});
        _rates.resize(kQuads);
        _root = eng::makeRef<eng::Node>();
        for (int index = 0; index < kQuads; ++index) {
            _rates[index].rate = static_cast<float>(index % 10) / 10;
            auto node =
                eng::makeRef<QuadNode>(_texture->getName(), _program, effects ? &_rates[index] : nullptr);
            node->setContentSize({8, 8});
            const int column = index % 100;
            const int row = index / 100;
            node->setPosition(static_cast<float>(column) * 9, static_cast<float>(row) * 6);
            node->setRotation(static_cast<float>(index % 7));
            // Two layers over the whole scene, which the renderer puts in order.
            node->setGlobalZOrder(static_cast<float>(index % 2));
            _transforms.push_back(node->getNodeToParentTransform());
            _root->addChild(node.get());
        }
        _renderer.setProjection(eng::Renderer::orthographic(kDesign));
        _quads.resize(kQuads);
        glViewport(0, 0, 1, 1);
    }
    ~Frame() { eng::GLProgramCache::getInstance()->purge(); }

    // The whole scene moved: every node takes its new transform.
    void moved() {
        _root->setPosition(static_cast<float>(++_frames % 2), 0);
        unchanged();
    }
    void unchanged() {
        _root->visit(_renderer, AffineTransform::identity(), false);
        _renderer.render();
        glFinish();
    }
    // The same quads, moved and written into one buffer by hand, and drawn with the same GL calls.
    void byHand() {
        const AffineTransform root = AffineTransform::translation(static_cast<float>(++_frames % 2), 0);
        for (int index = 0; index < kQuads; ++index) {
            _quads[index] = worldQuad(_transforms[index].then(root), {8, 8});
        }
        eng::QuadCommand command;
        command.init(0, _texture->getName(), _program, eng::kBlendAlphaPremultiplied, _quads.data(),
                     _quads.size(), &_rates[0]);
        _renderer.addCommand(&command);
        _renderer.render();
        glFinish();
    }
    long drawCalls() const { return _renderer.getDrawnBatches(); }
    long sorts() const { return _renderer.getSortCount(); }

private:
    eng::GLProgram* _program = nullptr;
    eng::RefPtr<eng::Texture2D> _texture;
    std::vector<WhiteRate> _rates;
    std::vector<AffineTransform> _transforms;
    std::vector<V3F_C4B_T2F_Quad> _quads;
    eng::RefPtr<eng::Node> _root;
    eng::Renderer _renderer;
    long _frames = 0;
};

// Goal: fewer than 10 draw calls, a ratio near 3 to the hand-filled buffer, and an unchanged frame that
// allocates, sorts and compiles nothing.
void run(benchmark::State& state, const char* programName, bool effects) {
    Frame frame(programName, effects);
    frame.moved();
    bench::compare(
        state, [&] { frame.moved(); }, [&] { frame.byHand(); });
    frame.moved();
    state.counters["drawCalls"] = static_cast<double>(frame.drawCalls());
    const long shaders = eng::GLProgram::countCompiledShaders();
    const long sorts = frame.sorts();
    state.counters["allocationsUnchanged"] =
        static_cast<double>(bench::allocationsOf([&] { frame.unchanged(); }));
    state.counters["sortsUnchanged"] = static_cast<double>(frame.sorts() - sorts);
    state.counters["shadersCompiled"] = static_cast<double>(eng::GLProgram::countCompiledShaders() - shaders);
    state.counters["unchangedToHand"] =
        bench::secondsOf([&] { frame.unchanged(); }) / bench::secondsOf([&] { frame.byHand(); });
}

void TenThousandPlainQuads(benchmark::State& state) {
    run(state, eng::program_names::kTextureColor, false);
}
void TenThousandWhiteEffectQuads(benchmark::State& state) {
    run(state, eng::program_names::kWhite, true);
}

BENCHMARK(TenThousandPlainQuads)->Unit(benchmark::kMillisecond);
BENCHMARK(TenThousandWhiteEffectQuads)->Unit(benchmark::kMillisecond);

} // namespace
