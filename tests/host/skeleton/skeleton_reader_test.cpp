#include "skeleton/skeleton_reader.h"

#include "skeleton/atlas.h"
#include "tests/host/skeleton/figure.h"

#include <gtest/gtest.h>

namespace skel {
namespace {

void expectSame(const Color& read, const Color& expected) {
    EXPECT_EQ(read.r, expected.r);
    EXPECT_EQ(read.g, expected.g);
    EXPECT_EQ(read.b, expected.b);
    EXPECT_EQ(read.a, expected.a);
}

void expectSame(const Attachment& read, const Attachment& expected) {
    SCOPED_TRACE(expected.name);
    EXPECT_EQ(read.type, expected.type);
    EXPECT_EQ(read.name, expected.name);
    EXPECT_EQ(read.path, expected.path);
    expectSame(read.color, expected.color);
    EXPECT_EQ(read.region, expected.region);
    for (const auto field : {&Attachment::x, &Attachment::y, &Attachment::rotation, &Attachment::scaleX,
                             &Attachment::scaleY, &Attachment::width, &Attachment::height}) {
        EXPECT_EQ(read.*field, expected.*field);
    }
    EXPECT_EQ(read.vertices, expected.vertices);
    EXPECT_EQ(read.uvs, expected.uvs);
    EXPECT_EQ(read.triangles, expected.triangles);
    for (int index = 0; index < 8; ++index) {
        EXPECT_EQ(read.offset[index], expected.offset[index]);
    }
}

// Field by field, with the references between the parts compared by index.
void expectSame(const SkeletonData& read, const SkeletonData& expected) {
    EXPECT_EQ(read.name, expected.name);
    ASSERT_EQ(read.bones.size(), expected.bones.size());
    for (std::size_t index = 0; index < read.bones.size(); ++index) {
        const BoneData& bone = read.bones[index];
        const BoneData& other = expected.bones[index];
        EXPECT_EQ(bone.name, other.name);
        EXPECT_EQ(bone.parent, other.parent);
        for (const auto field : {&BoneData::length, &BoneData::x, &BoneData::y, &BoneData::rotation,
                                 &BoneData::scaleX, &BoneData::scaleY}) {
            EXPECT_EQ(bone.*field, other.*field) << bone.name;
        }
    }
    ASSERT_EQ(read.slots.size(), expected.slots.size());
    for (std::size_t index = 0; index < read.slots.size(); ++index) {
        EXPECT_EQ(read.slots[index].name, expected.slots[index].name);
        EXPECT_EQ(read.slots[index].bone, expected.slots[index].bone);
        expectSame(read.slots[index].color, expected.slots[index].color);
        EXPECT_EQ(read.slots[index].attachment, expected.slots[index].attachment);
        EXPECT_EQ(read.slots[index].blend, expected.slots[index].blend);
    }
    ASSERT_EQ(read.skins.size(), expected.skins.size());
    for (std::size_t index = 0; index < read.skins.size(); ++index) {
        const Skin& skin = *read.skins[index];
        const Skin& other = *expected.skins[index];
        EXPECT_EQ(skin.name, other.name);
        ASSERT_EQ(skin.attachments.size(), other.attachments.size());
        for (auto at = skin.attachments.begin(), to = other.attachments.begin(); at != skin.attachments.end();
             ++at, ++to) {
            EXPECT_EQ(at->first, to->first);
            expectSame(*at->second, *to->second);
        }
    }
    EXPECT_EQ(read.defaultSkin != nullptr, expected.defaultSkin != nullptr);
    ASSERT_EQ(read.events.size(), expected.events.size());
    for (std::size_t index = 0; index < read.events.size(); ++index) {
        EXPECT_EQ(read.events[index]->name, expected.events[index]->name);
        EXPECT_EQ(read.events[index]->intValue, expected.events[index]->intValue);
        EXPECT_EQ(read.events[index]->floatValue, expected.events[index]->floatValue);
        EXPECT_EQ(read.events[index]->stringValue, expected.events[index]->stringValue);
    }
    ASSERT_EQ(read.animations.size(), expected.animations.size());
    for (std::size_t index = 0; index < read.animations.size(); ++index) {
        const Animation& animation = read.animations[index];
        const Animation& other = expected.animations[index];
        EXPECT_EQ(animation.name, other.name);
        EXPECT_EQ(animation.duration, other.duration);
        ASSERT_EQ(animation.timelines.size(), other.timelines.size());
        for (std::size_t line = 0; line < animation.timelines.size(); ++line) {
            const Timeline& timeline = animation.timelines[line];
            const Timeline& same = other.timelines[line];
            SCOPED_TRACE(animation.name + " " + std::to_string(line));
            EXPECT_EQ(timeline.type, same.type);
            EXPECT_EQ(timeline.target, same.target);
            EXPECT_EQ(timeline.times, same.times);
            EXPECT_EQ(timeline.values, same.values);
            EXPECT_EQ(timeline.names, same.names);
            ASSERT_EQ(timeline.events.size(), same.events.size());
            for (std::size_t key = 0; key < timeline.events.size(); ++key) {
                EXPECT_EQ(timeline.events[key].data->name, same.events[key].data->name);
                EXPECT_EQ(timeline.events[key].time, same.events[key].time);
                EXPECT_EQ(timeline.events[key].intValue, same.events[key].intValue);
                EXPECT_EQ(timeline.events[key].floatValue, same.events[key].floatValue);
                EXPECT_EQ(timeline.events[key].stringValue, same.events[key].stringValue);
            }
        }
    }
}

class SkeletonReaderTest : public testing::Test {
protected:
    std::unique_ptr<Atlas> atlas = Atlas::read(figure::kAtlas, "");
    AtlasAttachmentLoader loader{*atlas};
};

TEST_F(SkeletonReaderTest, BothFormsGiveTheSameScaledFigure) {
    std::string error;
    const auto json = readJson(figure::kJson, loader, 2, &error);
    ASSERT_NE(json, nullptr) << error;
    const auto binary = readBinary(figure::binary(), loader, 2, &error);
    ASSERT_NE(binary, nullptr) << error;
    expectSame(*binary, *json);

    // Positions, lengths, sizes and translations are scaled; angles, scales and uvs are not.
    const SkeletonData& data = *json;
    EXPECT_EQ(data.bones[0].x, 10);
    EXPECT_EQ(data.bones[1].length, 80);
    EXPECT_EQ(data.bones[1].y, 20);
    EXPECT_EQ(data.bones[1].rotation, 90);
    EXPECT_EQ(data.bones[2].scaleX, 2);
    const Attachment* torso = data.defaultSkin->find(0, "torso");
    ASSERT_NE(torso, nullptr);
    EXPECT_EQ(torso->width, 128);
    EXPECT_EQ(torso->x, 4);
    EXPECT_EQ(torso->rotation, 90);
    const Attachment* cape = data.defaultSkin->find(1, "cape");
    ASSERT_NE(cape, nullptr);
    EXPECT_EQ(cape->vertices, (std::vector<float>{0, 0, 40, 0, 0, 60, 40, 60}));
    EXPECT_EQ(data.animations[0].timelines[0].values, (std::vector<float>{0, 0, 20, 0}));
    EXPECT_EQ(data.animations[0].timelines[1].values, (std::vector<float>{0, 30}));

    // Defaults and references as the files give them.
    EXPECT_EQ(data.slots[1].blend, BlendMode::Additive);
    EXPECT_EQ(data.findSkin("red")->find(0, "torso")->path, "torso-red");
    EXPECT_EQ(cape->path, "cape");
    EXPECT_EQ(data.animations[0].duration, 1);
    EXPECT_EQ(data.animations[1].duration, 2);
    const Event& step = data.animations[0].timelines.back().events.at(0);
    EXPECT_EQ(step.time, 0.25F);
    EXPECT_EQ(step.intValue, 1);
    EXPECT_EQ(step.floatValue, 0.5F);
    EXPECT_EQ(step.stringValue, "left");
    EXPECT_EQ(data.animations[0].timelines[4].names, (std::vector<std::string>{"cape", ""}));
}

} // namespace
} // namespace skel
