#include "skeleton/skeleton.h"

#include "skeleton/atlas.h"
#include "skeleton/skeleton_reader.h"
#include "tests/host/skeleton/figure.h"

#include <gtest/gtest.h>

namespace skel {
namespace {

class SkeletonTest : public testing::Test {
protected:
    void SetUp() override { ASSERT_NE(data, nullptr) << error; }

    std::string error;
    std::unique_ptr<Atlas> atlas = Atlas::read(figure::kAtlas, "");
    AtlasAttachmentLoader loader{*atlas};
    std::unique_ptr<SkeletonData> data = readJson(figure::kJson, loader, 1, &error);
};

void expectPoints(const float* read, std::initializer_list<float> expected) {
    int index = 0;
    for (const float value : expected) {
        EXPECT_NEAR(read[index], value, 1e-4) << "at " << index;
        ++index;
    }
}

TEST_F(SkeletonTest, TheSetupPoseIsInTheWorldFromCreation) {
    const Skeleton skeleton(*data);
    const Bone& hip = skeleton.bones()[1];
    const Bone& arm = skeleton.bones()[2];
    expectPoints(&hip.a, {0, -1, 1, 0, 5, 10});
    expectPoints(&arm.a, {0, -0.5F, 2, 0, 5, 30});
    ASSERT_NE(skeleton.slots()[0].attachment, nullptr);
    EXPECT_EQ(skeleton.slots()[0].attachment->name, "torso");
    EXPECT_EQ(skeleton.drawOrder()[1], &skeleton.slots()[1]);

    // The torso: 64 by 96 about (2, 4), turned a quarter, on the hip, which is turned a quarter too.
    float corners[8];
    computeWorldVertices(skeleton.slots()[0], *skeleton.slots()[0].attachment, corners);
    expectPoints(corners, {33, 60, 33, -36, -31, -36, -31, 60});
    // The cape's mesh through the arm.
    float vertices[8];
    computeWorldVertices(skeleton.slots()[1], *skeleton.slots()[1].attachment, vertices);
    expectPoints(vertices, {5, 30, 5, 70, -10, 30, -10, 70});
}

} // namespace
} // namespace skel
