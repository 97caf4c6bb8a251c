// Reads hostile skeleton files: the first byte picks the atlas, the JSON or the binary reader for the
// rest. An atlas that loads then serves a small figure; a skeleton is read over a fixed atlas. What
// loads is posed: a skeleton is made, moved and updated, and every attachment of every skin is put
// into the world. Data whose positions and scales are moderate gives finite world vertices.

#include "engine/files/file_utils.h"
#include "require.h"
#include "resources/texture_manager.h"
#include "skeleton/atlas.h"
#include "skeleton/skeleton.h"
#include "skeleton/skeleton_reader.h"

#include <cmath>
#include <string>
#include <vector>

namespace {

const std::string kAtlas = R"({"atlas": 1, "pages": [{"file": "a.png", "width": 64, "height": 64}],
  "regions": [{"name": "a", "width": 32, "height": 16}, {"name": "b", "x": 32, "width": 32, "height": 64}]})";

const std::string kFigure =
    R"({"skeleton": 1, "bones": [{"name": "root"}, {"name": "b", "parent": "root", "x": 3}],
  "slots": [{"name": "s", "bone": "b", "attachment": "a"}],
  "skins": [{"name": "default", "attachments": [{"slot": "s", "name": "a", "width": 8, "height": 4},
    {"slot": "s", "name": "m", "type": "mesh", "path": "b", "vertices": [0, 0, 1, 0, 0, 1],
     "uvs": [0, 0, 1, 0, 0, 1], "triangles": [0, 1, 2]}]}]})";

// Any path finds a region, so that fuzzed skeletons get past their attachments.
class AnyRegionLoader : public skel::AttachmentLoader {
public:
    explicit AnyRegionLoader(const skel::Atlas& atlas) : _loader(atlas) {}
    bool configure(skel::Attachment& attachment) override {
        if (_loader.atlas().findRegion(attachment.path)) {
            return _loader.configure(attachment);
        }
        const std::string path = attachment.path;
        attachment.path = "a";
        const bool configured = _loader.configure(attachment);
        attachment.path = path;
        return configured;
    }

private:
    skel::AtlasAttachmentLoader _loader;
};

// Whether world positions cannot overflow: no scale above 1 and no coordinate above a million.
bool moderate(const skel::SkeletonData& data) {
    const auto small = [](float value) { return std::abs(value) <= 1e6F; };
    for (const skel::BoneData& bone : data.bones) {
        if (std::abs(bone.scaleX) > 1 || std::abs(bone.scaleY) > 1 || !small(bone.x) || !small(bone.y)) {
            return false;
        }
    }
    for (const auto& skin : data.skins) {
        for (const auto& [key, attachment] : skin->attachments) {
            for (const float value : attachment->offset) {
                if (!small(value)) {
                    return false;
                }
            }
            for (const float value : attachment->vertices) {
                if (!small(value)) {
                    return false;
                }
            }
        }
    }
    return true;
}

void pose(const skel::SkeletonData& data) {
    skel::Skeleton skeleton(data);
    const bool finite = moderate(data);
    std::vector<float> world;
    for (int round = 0; round < 2; ++round) {
        for (const auto& skin : data.skins) {
            skeleton.setSkin(skin.get());
            for (const auto& [key, attachment] : skin->attachments) {
                require(key.first >= 0 && key.first < static_cast<int>(skeleton.slots().size()),
                        "an attachment is on a slot");
                const int count = attachment->vertexCount();
                require(attachment->uvs.size() == static_cast<std::size_t>(count) * 2,
                        "a uv pair per vertex");
                for (const unsigned short vertex : attachment->triangles) {
                    require(vertex < count, "triangles index the mesh's vertices");
                }
                world.assign(static_cast<std::size_t>(count) * 2, 0.0F);
                skel::computeWorldVertices(skeleton.slots()[key.first], *attachment, world.data());
                for (const float value : world) {
                    require(!finite || std::isfinite(value), "moderate data has finite world vertices");
                }
            }
        }
        skeleton.setSkin("");
        skeleton.x = 10;
        skeleton.bones().back().rotation += 30;
        skeleton.update(0.5F);
        skeleton.updateWorldTransform();
    }
    skeleton.setToSetupPose();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size) {
    // No page picture is ever found, so none is decoded; the texture manager, which hears of each
    // missing one, lives on.
    [[maybe_unused]] static const bool ready = [] {
        eng::FileUtils::getInstance()->setPackagePath("/nonexistent/");
        TextureManager::getInstance();
        return true;
    }();
    if (size == 0) {
        return 0;
    }
    const std::string bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
    std::string error;
    if (data[0] % 3 == 0) {
        const auto atlas = skel::Atlas::read(bytes, "", &error);
        require(atlas != nullptr || !error.empty(), "a refused atlas says why");
        if (atlas) {
            skel::AtlasAttachmentLoader loader(*atlas);
            if (const auto figure = skel::readJson(kFigure, loader, 1, &error)) {
                pose(*figure);
            }
        }
        return 0;
    }
    static const auto atlas = skel::Atlas::read(kAtlas, "");
    AnyRegionLoader loader(*atlas);
    const float scale = data[0] % 2 == 0 ? 1.0F : 2.5F;
    const auto skeleton = data[0] % 3 == 1 ? skel::readJson(bytes, loader, scale, &error)
                                           : skel::readBinary(bytes, loader, scale, &error);
    require(skeleton != nullptr || !error.empty(), "a refused skeleton says why");
    if (skeleton) {
        require(!skeleton->bones.empty() && skeleton->bones[0].parent == -1, "the first bone is the root");
        for (std::size_t index = 1; index < skeleton->bones.size(); ++index) {
            require(skeleton->bones[index].parent >= 0 &&
                        skeleton->bones[index].parent < static_cast<int>(index),
                    "parents come before their children");
        }
        pose(*skeleton);
    }
    return 0;
}
