#pragma once

#include "animation/skeleton/skeleton_batch.h"
#include "engine/core/director.h"
#include "engine/core/event_dispatcher.h"
#include "engine/files/file_utils.h"
#include "engine/textures/texture_cache.h"
#include "tests/host/engine/images/image_fixtures.h"
#include "tests/host/engine/scene/scene_drawing.h"
#include "tests/support/temporary_folder.h"

#include <string>
#include <vector>

namespace support {

// Small figures drawn over the 32x32 target, from files in a folder of their own. The atlas has two
// white pages: "white" and "pair". The figure's one bone is at the origin; its slots, in draw order:
// "body" with an 8x8 square about (8, 8), "glow" (additive) with a 4x4 square about (24, 24) from the
// other page, and "net", a mesh of `meshColumns` by 2 vertices from x 2 to 30 and y 18 to 26.
class SkeletonFigures : public SceneDrawing {
protected:
    void SetUp() override {
        SceneDrawing::SetUp();
        SkeletonBatch::destroyInstance();
        const std::string white(16, '\xff');
        folder.write("white.png", fixtures::png(2, 2, 4, white));
        folder.write("pair.png", fixtures::png(2, 2, 4, white));
        atlasFile = folder.write("figure.atlas", kAtlas);
    }
    void TearDown() override {
        SkeletonBatch::destroyInstance();
        eng::TextureCache::destroyInstance();
        eng::FileUtils::getInstance()->reset();
    }

    static std::string figureJson(int meshColumns = 2) {
        std::string vertices;
        std::string uvs;
        std::string triangles;
        for (int column = 0; column < meshColumns; ++column) {
            const float x = 2 + 28.0F * static_cast<float>(column) / static_cast<float>(meshColumns - 1);
            const std::string u =
                std::to_string(static_cast<float>(column) / static_cast<float>(meshColumns - 1));
            vertices +=
                std::string(column ? ", " : "") + std::to_string(x) + ", 18, " + std::to_string(x) + ", 26";
            uvs += std::string(column ? ", " : "") + u + ", 1, " + u + ", 0";
            if (column > 0) {
                const int a = 2 * (column - 1);
                triangles += std::string(column > 1 ? ", " : "") + std::to_string(a) + ", " +
                             std::to_string(a + 1) + ", " + std::to_string(a + 2) + ", " +
                             std::to_string(a + 2) + ", " + std::to_string(a + 1) + ", " +
                             std::to_string(a + 3);
            }
        }
        return R"({"skeleton": 1, "name": "figure",
  "bones": [{"name": "root"}],
  "slots": [{"name": "body", "bone": "root", "attachment": "square"},
            {"name": "glow", "bone": "root", "attachment": "spot", "blend": "additive"},
            {"name": "net", "bone": "root", "attachment": "net"}],
  "skins": [{"name": "default", "attachments": [
    {"slot": "body", "name": "square", "path": "white", "x": 8, "y": 8, "width": 8, "height": 8},
    {"slot": "glow", "name": "spot", "path": "pair", "x": 24, "y": 24, "width": 4, "height": 4},
    {"slot": "net", "name": "net", "type": "mesh", "path": "white", "vertices": [)" +
               vertices + R"(], "uvs": [)" + uvs + R"(], "triangles": [)" + triangles + R"(]}]},
    {"name": "bare", "attachments": []}],
  "events": [{"name": "step"}],
  "animations": [
    {"name": "idle", "bones": [{"bone": "root", "translate": [[0, 0, 0], [1, 0, 0]]}],
     "events": [{"time": 0.5, "name": "step"}]},
    {"name": "wave", "bones": [{"bone": "root", "translate": [[0, 0, 0], [1, 4, 0]]}]}]})";
    }

    std::string writeFigure(const std::string& name, int meshColumns = 2) const {
        return folder.write(name, figureJson(meshColumns));
    }

    // As the director does after each frame.
    static void afterDraw() {
        eng::EventDispatcher::getInstance()->dispatchCustomEvent(eng::kEventAfterDraw);
    }

    // The triangle commands of the frame so far.
    static std::vector<const TrianglesCommand*> commands() {
        std::vector<const TrianglesCommand*> found;
        if (const SkeletonBatch* batch = SkeletonBatch::existing()) {
            const SkeletonBatch::Command* entry = batch->first();
            for (long index = 0; index < batch->used(); ++index, entry = entry->next.get()) {
                found.push_back(&entry->command);
            }
        }
        return found;
    }

    static constexpr const char* kAtlas = R"({"atlas": 1,
  "pages": [{"file": "white.png", "width": 2, "height": 2}, {"file": "pair.png", "width": 2, "height": 2}],
  "regions": [{"name": "white", "page": 0, "x": 0, "y": 0, "width": 2, "height": 2},
              {"name": "pair", "page": 1, "x": 0, "y": 0, "width": 2, "height": 2}]})";

    TemporaryFolder folder;
    std::string atlasFile;
};

} // namespace support
