#include "bench/support/measure.h"
#include "skeleton/skeleton.h"

#include <memory>
#include <string>
#include <vector>

namespace {

// A branching tree of `count` bones, each with a slot showing a quad, and a second skin with the same
// quads, so that posing also swaps skins.
std::unique_ptr<skel::SkeletonData> figure(int count) {
    auto data = std::make_unique<skel::SkeletonData>();
    for (int index = 0; index < 2; ++index) {
        auto& skin = data->skins.emplace_back(std::make_unique<skel::Skin>());
        skin->name = index == 0 ? "default" : "other";
    }
    data->defaultSkin = data->skins[0].get();
    for (int index = 0; index < count; ++index) {
        skel::BoneData& bone = data->bones.emplace_back();
        bone.name = "bone" + std::to_string(index);
        bone.parent = index == 0 ? -1 : (index - 1) / 2;
        bone.x = 3;
        bone.rotation = static_cast<float>(index % 7) * 5;
        skel::SlotData& slot = data->slots.emplace_back();
        slot.name = bone.name;
        slot.bone = index;
        slot.attachment = "quad";
        for (const auto& skin : data->skins) {
            auto attachment = std::make_unique<skel::Attachment>();
            attachment->name = "quad";
            for (int corner = 0; corner < 8; ++corner) {
                attachment->offset[corner] = static_cast<float>(corner % 3);
            }
            skin->attachments.try_emplace({index, "quad"}, std::move(attachment));
        }
    }
    return data;
}

// What a frame does to a figure: the bones' setup pose, a change of every bone, the world transforms
// and every slot's vertices; with `skins`, also the slots' setup pose and a swap of skins.
class Posed {
public:
    explicit Posed(int bones) : _data(figure(bones)), _skeleton(*_data), _vertices(8) {}

    void pose(bool skins = false) {
        _skeleton.setBonesToSetupPose();
        if (skins) {
            static const std::string kOther = "other";
            static const std::string kNone;
            _skeleton.setSlotsToSetupPose();
            _skeleton.setSkin(++_frame % 2 == 0 ? kOther : kNone);
        }
        for (skel::Bone& bone : _skeleton.bones()) {
            bone.rotation += 1;
        }
        _skeleton.updateWorldTransform();
        for (const skel::Slot* slot : _skeleton.drawOrder()) {
            if (slot->attachment) {
                skel::computeWorldVertices(*slot, *slot->attachment, _vertices.data());
            }
        }
        benchmark::DoNotOptimize(_vertices.data());
    }

private:
    std::unique_ptr<skel::SkeletonData> _data;
    skel::Skeleton _skeleton;
    std::vector<float> _vertices;
    int _frame = 0;
};

// Posing a figure of 1,000 bones, swapping skins too. Goal: no allocation ("allocations" 0).
void PosingAllocatesNothing(benchmark::State& state) {
    Posed posed(1'000);
    posed.pose(true);
    long allocations = 0;
    for (auto _ : state) {
        allocations += bench::allocationsOf([&] { posed.pose(true); });
    }
    state.counters["allocations"] = static_cast<double>(allocations);
}

// The same number of bones posed in figures of `bones` and of 10. Goal: a time per bone that does not
// grow with the figure ("ratio" about 1 at 100 and 1,000 bones).
void PosingIsLinearInBones(benchmark::State& state) {
    const auto bones = static_cast<int>(state.range(0));
    Posed large(bones);
    Posed small(10);
    bench::compare(
        state,
        [&] {
            for (int round = 0; round < 10'000 / bones; ++round) {
                large.pose();
            }
        },
        [&] {
            for (int round = 0; round < 1'000; ++round) {
                small.pose();
            }
        });
}

} // namespace

BENCHMARK(PosingAllocatesNothing);
BENCHMARK(PosingIsLinearInBones)->Arg(10)->Arg(100)->Arg(1'000);
