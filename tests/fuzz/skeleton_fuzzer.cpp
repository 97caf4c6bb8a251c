// Reads hostile skeleton files: the first byte picks the atlas, the JSON or the binary reader for the
// rest. An atlas that loads then serves a small figure; a skeleton is read over a fixed atlas. What
// loads is posed: a skeleton is made, moved and updated, and every attachment of every skin is put
// into the world. Data whose positions and scales are moderate gives finite world vertices. Then its
// animations are played, alone and through an animation state, at odd times, steps, delays and mixes
// that the first byte steers, with listeners that change the tracks.

#include "engine/files/file_utils.h"
#include "require.h"
#include "resources/texture_manager.h"
#include "skeleton/animation_state.h"
#include "skeleton/atlas.h"
#include "skeleton/skeleton.h"
#include "skeleton/skeleton_reader.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <iterator>
#include <limits>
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

// Ordinary times and odd ones: none, negative, tiny, huge, endless and not a number.
constexpr float kTimes[] = {1.0F / 60,
                            0.25F,
                            0.5F,
                            3,
                            0,
                            -0.0F,
                            -1,
                            1e-30F,
                            1e-7F,
                            1e30F,
                            std::numeric_limits<float>::max(),
                            std::numeric_limits<float>::infinity(),
                            -std::numeric_limits<float>::infinity(),
                            std::numeric_limits<float>::quiet_NaN()};

// A fixed sequence of choices for each seed.
class Choices {
public:
    explicit Choices(unsigned seed) : _state(seed * 2654435761U + 1) {}

    unsigned next(unsigned count) {
        _state = _state * 1103515245U + 12345U;
        return (_state >> 16) % count;
    }
    float time() { return kTimes[next(static_cast<unsigned>(std::size(kTimes)))]; }
    bool yes() { return next(2) == 0; }

private:
    unsigned _state;
};

// The animations played: the first few, and now and then none.
const skel::Animation* pick(const skel::SkeletonData& data, Choices& choose) {
    const auto count = static_cast<unsigned>(std::min<std::size_t>(data.animations.size(), 8));
    const unsigned index = choose.next(count + 1);
    return index < count ? &data.animations[index] : nullptr;
}

void animate(const skel::SkeletonData& data, Choices& choose) {
    if (data.animations.empty()) {
        return;
    }
    skel::Skeleton skeleton(data);
    std::vector<skel::Event> events;
    for (int round = 0; round < 8; ++round) {
        if (const skel::Animation* animation = pick(data, choose)) {
            skel::applyAnimation(*animation, skeleton, choose.time(), choose.time(), choose.yes(), &events,
                                 choose.time());
        }
    }
    int largest = 4;
    for (const auto& skin : data.skins) {
        for (const auto& [key, attachment] : skin->attachments) {
            largest = std::max(largest, attachment->vertexCount());
        }
    }
    std::vector<float> world(static_cast<std::size_t>(largest) * 2);

    skel::AnimationStateData mixes(data);
    mixes.defaultMix = choose.time();
    for (int pair = 0; pair < 4; ++pair) {
        mixes.setMix(pick(data, choose), pick(data, choose), choose.time());
    }
    // One count per entry made, of the times it was disposed.
    std::deque<int> disposals;
    {
        skel::AnimationState state(mixes);
        state.setDisposeHook([](skel::TrackEntry& entry) {
            require(entry.userData != nullptr, "only entries that were made are disposed");
            ++*static_cast<int*>(entry.userData);
        });
        const auto made = [&](skel::TrackEntry* entry) {
            if (entry != nullptr) {
                entry->userData = &disposals.emplace_back(0);
                if (choose.next(4) == 0) {
                    entry->timeScale = choose.time();
                }
            }
        };
        int changes = 0;
        const auto change = [&](int track) {
            switch (choose.next(5)) {
            case 0:
                made(state.setAnimation(track, pick(data, choose), choose.yes()));
                break;
            case 1:
                made(state.addAnimation(track, pick(data, choose), choose.yes(), choose.time()));
                break;
            case 2:
                state.clearTrack(track);
                break;
            case 3:
                state.clearTracks();
                break;
            default:
                state.update(choose.time());
                break;
            }
        };
        state.setListener([&](skel::AnimationState&, int track, skel::EventType type,
                              const skel::Event* event, int loopCount) {
            require(track >= 0 && track < skel::AnimationState::kMaxTracks, "a report names a track");
            require((type == skel::EventType::Event) == (event != nullptr), "only an Event carries an event");
            require(type != skel::EventType::Complete || loopCount > 0, "a Complete counts its loops");
            if (changes < 16 && choose.next(3) == 0) {
                ++changes;
                change(track);
            }
        });
        const int tracks[] = {0, 1, 3, -1, skel::AnimationState::kMaxTracks};
        for (int step = 0; step < 12; ++step) {
            if (choose.next(3) == 0) {
                change(tracks[choose.next(static_cast<unsigned>(std::size(tracks)))]);
            }
            if (choose.next(8) == 0) {
                state.timeScale = choose.time();
            }
            state.update(choose.time());
            state.apply(skeleton);
            skeleton.updateWorldTransform();
            for (const skel::Slot* slot : skeleton.drawOrder()) {
                if (slot->attachment != nullptr) {
                    skel::computeWorldVertices(*slot, *slot->attachment, world.data());
                }
            }
        }
    }
    for (const int disposed : disposals) {
        require(disposed == 1, "every entry is disposed once");
    }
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
        Choices choose(data[0] / 6U + static_cast<unsigned>(size));
        animate(*skeleton, choose);
    }
    return 0;
}
