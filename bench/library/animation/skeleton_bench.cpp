/*
 * Measures what drawing eight animated figures costs in uploaded bytes, GL buffers, draw calls,
 * pooled commands and allocations. The fixture writes a generated figure, its atlas and a white
 * texture to a temporary folder, builds the nodes from them, and then runs whole frames on
 * request. The upload and buffer counts and the batch are reached through static functions and
 * outlive a single frame, so the benchmark reads them before and after the frames it judges. The
 * order of those readings matters: first frame, second frame, the long run, the restart, and the
 * timed loop last.
 */
#include "animation/skeleton/skeleton_animation.h"
#include "animation/skeleton/skeleton_batch.h"
#include "bench/support/measure.h"
#include "bench/support/running_scene.h"
#include "engine/core/director.h"
#include "engine/core/event_dispatcher.h"
#include "engine/render/gl_program.h"
#include "tests/host/engine/images/image_fixtures.h"
#include "tests/support/gl_context.h"
#include "tests/support/temporary_folder.h"

#include <string>
#include <vector>

namespace {

constexpr int kNodes = 8;
constexpr int kFrames = 10'000;
using bench::kDesign;

// A figure of two bones: two quads and a mesh of 2 by 20 vertices, with an animation that turns the
// upper bone.
const std::string kFigure = [] {
    // The mesh is a strip of 20 columns, 3 units apart. Column c adds its lower vertex at index 2c
    // and its upper one at 2c + 1, and the triangles below rely on that numbering.
    std::string vertices;
    std::string uvs;
    std::string triangles;
    for (int column = 0; column < 20; ++column) {
        const std::string x = std::to_string(column * 3);
        // The divisor is 19, the index of the last column, so u runs from 0 to exactly 1.
        const std::string u = std::to_string(column / 19.0);
        vertices += (column ? ", " : "") + x + ", 0, " + x + ", 10";
        uvs += (column ? ", " : "") + u + ", 1, " + u + ", 0";
        if (column > 0) {
            // The lower vertex of the column to the left. Column 1 gives a = 0 and the triangles
            // 0, 1, 2 and 2, 1, 3; the 19 gaps give 114 indices in all.
            const int a = 2 * (column - 1);
            triangles += (column > 1 ? ", " : "") + std::to_string(a) + ", " + std::to_string(a + 1) + ", " +
                         std::to_string(a + 2) + ", " + std::to_string(a + 2) + ", " + std::to_string(a + 1) +
                         ", " + std::to_string(a + 3);
        }
    }
    return R"({"skeleton": 1, "name": "bench",
  "bones": [{"name": "root"}, {"name": "upper", "parent": "root", "length": 30, "y": 20}],
  "slots": [{"name": "body", "bone": "root", "attachment": "body"},
            {"name": "head", "bone": "upper", "attachment": "head"},
            {"name": "cape", "bone": "upper", "attachment": "cape"}],
  "skins": [{"name": "default", "attachments": [
    {"slot": "body", "name": "body", "path": "white", "width": 20, "height": 30},
    {"slot": "head", "name": "head", "path": "white", "y": 20, "width": 12, "height": 12},
    {"slot": "cape", "name": "cape", "type": "mesh", "path": "white", "vertices": [)" +
           vertices + R"(], "uvs": [)" + uvs + R"(], "triangles": [)" + triangles + R"(]}]}],
  "animations": [{"name": "wave", "bones": [{"bone": "upper", "rotate": [[0, 0], [0.5, 30], [1, 0]]}]}]})";
}();

// Owns all that a frame needs. The nodes share one atlas, which is read once.
class Frames {
public:
    // The GL context comes first, because the shader programs and the textures are made in it.
    Frames() {
        support::useGLContext();
        eng::GLProgramCache::getInstance()->loadDefaultGLPrograms();
        const std::string white(16, '\xff');
        _folder.write("white.png", fixtures::png(2, 2, 4, white));
        const std::string atlasFile = _folder.write(
            "bench.atlas", R"({"atlas": 1, "pages": [{"file": "white.png", "width": 2, "height": 2}],
              "regions": [{"name": "white", "page": 0, "x": 0, "y": 0, "width": 2, "height": 2}]})");
        _atlas = SkeletonRenderer::readAtlas(atlasFile);
        const std::string figureFile = _folder.write("bench.json", kFigure);
        for (int index = 0; index < kNodes; ++index) {
            eng::RefPtr<SkeletonAnimation> node(SkeletonAnimation::createWithJsonFile(figureFile, _atlas));
            node->setPosition(static_cast<float>(100 * index), 100);
            node->setAnimation(0, "wave", true);
            _nodes.push_back(node);
        }
        _renderer.setProjection(eng::Renderer::orthographic(kDesign));
        // A viewport of one pixel leaves next to nothing to rasterize, so filling pixels hardly
        // weighs on the measured time.
        glViewport(0, 0, 1, 1);
    }
    // Members are destroyed after this body has run, so the nodes are released by hand here,
    // before the batch and the programs go.
    ~Frames() {
        _nodes.clear();
        SkeletonBatch::destroyInstance();
        eng::GLProgramCache::getInstance()->purge();
    }

    // One frame as the director runs it: updates, the drawing, then the after-draw event.
    void frame() {
        for (const auto& node : _nodes) {
            // A fixed step, independent of the real time: the turn of one second repeats every 60
            // frames.
            node->update(1.0F / 60);
            node->visit(_renderer, eng::AffineTransform::identity(), true);
        }
        _renderer.render();
        eng::EventDispatcher::getInstance()->dispatchCustomEvent(eng::kEventAfterDraw);
    }
    // The bytes of the vertices and indices of the commands that one frame adds.
    long long ownBytes() const {
        long long bytes = 0;
        for (const auto& node : _nodes) {
            for (const skel::Slot* slot : node->getSkeleton()->drawOrder()) {
                // A quad of four vertices counts 4 * 24 + 12 = 108 bytes, the mesh 40 * 24 + 114 *
                // 2 = 1,188. Each slot of the figure names an attachment, which the access without
                // a null check relies on.
                bytes += 24LL * slot->attachment->vertexCount();
                bytes += slot->attachment->type == skel::Attachment::Type::Region
                             ? 12
                             : 2LL * static_cast<long long>(slot->attachment->triangles.size());
            }
        }
        return bytes;
    }
    long drawCalls() const { return _renderer.getDrawnBatches(); }

private:
    support::TemporaryFolder _folder;
    std::shared_ptr<skel::Atlas> _atlas;
    std::vector<eng::RefPtr<SkeletonAnimation>> _nodes;
    eng::Renderer _renderer;
};

// Goal: each command uploads only its own vertices and indices ("uploadedToOwn" = 1), two GL buffers in
// all ("buffersGenerated" = 2), one draw call per attachment, and a pool that stays at the most commands
// of one frame over 10,000 frames and after a restart ("poolAfterFrames" = "poolAfterRestart" =
// "poolAfterOneFrame").
void EightAnimatedFigures(benchmark::State& state) {
    SkeletonBatch::destroyInstance();
    Frames frames;
    // Read after the fixture is built and before its first frame, so that buffers made by the
    // frames are counted.
    const long generated = TrianglesCommand::countGeneratedBuffers();
    frames.frame();
    const double poolAfterOneFrame = static_cast<double>(SkeletonBatch::existing()->size());
    const long long uploaded = TrianglesCommand::countUploadedBytes();
    frames.frame();
    state.counters["uploadedToOwn"] = static_cast<double>(TrianglesCommand::countUploadedBytes() - uploaded) /
                                      static_cast<double>(frames.ownBytes());
    state.counters["drawCalls"] = static_cast<double>(frames.drawCalls());
    for (int frame = 0; frame < kFrames; ++frame) {
        frames.frame();
    }
    state.counters["buffersGenerated"] =
        static_cast<double>(TrianglesCommand::countGeneratedBuffers() - generated);
    state.counters["poolAfterOneFrame"] = poolAfterOneFrame;
    state.counters["poolAfterFrames"] = static_cast<double>(SkeletonBatch::existing()->size());
    // What the restart's purge step does; the figures draw on in the next game.
    SkeletonBatch::destroyInstance();
    // The batch was just destroyed, so a frame has to run before its size can be read again. That
    // frame also refills the pool, which keeps the refill out of the allocation count below.
    frames.frame();
    state.counters["poolAfterRestart"] = static_cast<double>(SkeletonBatch::existing()->size());
    state.counters["allocationsPerFrame"] =
        static_cast<double>(bench::allocationsOf([&] { frames.frame(); }));
    for (auto _ : state) {
        frames.frame();
    }
}

BENCHMARK(EightAnimatedFigures)->Unit(benchmark::kMillisecond);

} // namespace
