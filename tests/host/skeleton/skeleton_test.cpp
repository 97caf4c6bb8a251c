/*
 * Checks the pose of a Skeleton built over shared SkeletonData: where bones and attachments land
 * in the world, how skins change what slots show, and that two figures over one set of data do not
 * disturb each other. Local values such as a rotation reach the world only through
 * updateWorldTransform, after which computeWorldVertices gives an attachment's corners or
 * vertices. The expected numbers follow from the figure's JSON at scale 1.
 */
#include "skeleton/skeleton.h"

#include "skeleton/atlas.h"
#include "skeleton/skeleton_reader.h"
#include "tests/host/skeleton/figure.h"

#include <gtest/gtest.h>

namespace skel {
namespace {

class SkeletonTest : public testing::Test {
protected:
    // A fatal failure here keeps the test body from running, so the tests can use the data without
    // checking it.
    void SetUp() override { ASSERT_NE(data, nullptr) << error; }

    // Declared before the data, whose initialiser writes to it; the atlas and the loader have to
    // come before the data as well.
    std::string error;
    std::unique_ptr<Atlas> atlas = Atlas::read(figure::kAtlas, "");
    AtlasAttachmentLoader loader{*atlas};
    std::unique_ptr<SkeletonData> data = readJson(figure::kJson, loader, 1, &error);
};

// Reads as many floats as are expected, within a tolerance, because the sine and cosine of a
// quarter turn are not exact.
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
    // The arm sits 20 along the hip's x axis, which points up after the quarter turn: (5, 10)
    // becomes (5, 30). Its scales of 2 and 0.5 stretch the columns of the hip's matrix.
    expectPoints(&arm.a, {0, -0.5F, 2, 0, 5, 30});
    ASSERT_NE(skeleton.slots()[0].attachment, nullptr);
    EXPECT_EQ(skeleton.slots()[0].attachment->name, "torso");
    EXPECT_EQ(skeleton.drawOrder()[1], &skeleton.slots()[1]);

    // The torso: 64 by 96 about (2, 4), turned a quarter, on the hip, which is turned a quarter too.
    float corners[8];
    computeWorldVertices(skeleton.slots()[0], *skeleton.slots()[0].attachment, corners);
    // The bottom left corner (-32, -48) turns to (48, -32), moves by (2, 4) to (50, -28), and the
    // hip takes that to (28 + 5, 50 + 10).
    expectPoints(corners, {33, 60, 33, -36, -31, -36, -31, 60});
    // The cape's mesh through the arm.
    float vertices[8];
    computeWorldVertices(skeleton.slots()[1], *skeleton.slots()[1].attachment, vertices);
    // Vertex (20, 0) goes to (5, 2 * 20 + 30), and (0, 30) to (-0.5 * 30 + 5, 30).
    expectPoints(vertices, {5, 30, 5, 70, -10, 30, -10, 70});
}

TEST_F(SkeletonTest, SkinsSwapTheirAttachmentsAndFallBackToTheDefaultSkin) {
    Skeleton skeleton(*data);
    const Skin* red = data->findSkin("red");
    const Attachment* plain = data->defaultSkin->find(0, "torso");
    const Attachment* cape = data->defaultSkin->find(1, "cape");
    EXPECT_EQ(skeleton.slots()[0].attachment, plain);

    ASSERT_TRUE(skeleton.setSkin("red"));
    EXPECT_EQ(skeleton.skin(), red);
    EXPECT_EQ(skeleton.slots()[0].attachment, red->find(0, "torso"));
    // The red skin has nothing for this slot, so the default skin's cape stays.
    EXPECT_EQ(skeleton.slots()[1].attachment, cape);
    EXPECT_EQ(skeleton.getAttachment("body", "torso"), red->find(0, "torso"));
    EXPECT_EQ(skeleton.getAttachment("cape", "cape"), cape);
    // Attachments are filed by slot as well as name, and the cape belongs to the other slot.
    EXPECT_EQ(skeleton.getAttachment("body", "cape"), nullptr);
    EXPECT_EQ(skeleton.getAttachment(-1, "torso"), nullptr);
    EXPECT_EQ(skeleton.getAttachment(2, "torso"), nullptr);
    EXPECT_EQ(skeleton.getAttachment("tail", "torso"), nullptr);

    EXPECT_FALSE(skeleton.setSkin("blue"));
    // An unknown name changes nothing, while the empty name below takes the skin off.
    EXPECT_EQ(skeleton.skin(), red);
    ASSERT_TRUE(skeleton.setSkin(""));
    EXPECT_EQ(skeleton.skin(), nullptr);
    EXPECT_EQ(skeleton.slots()[0].attachment, plain);

    // Attachments by name, through the same lookup.
    skeleton.setSkin(red);
    EXPECT_TRUE(skeleton.setAttachment("body", ""));
    EXPECT_EQ(skeleton.slots()[0].attachment, nullptr);
    EXPECT_FALSE(skeleton.setAttachment("body", "cape"));
    EXPECT_FALSE(skeleton.setAttachment("tail", "torso"));
    // Both refused calls left the slot as it was, empty.
    EXPECT_EQ(skeleton.slots()[0].attachment, nullptr);
    EXPECT_TRUE(skeleton.setAttachment("body", "torso"));
    EXPECT_EQ(skeleton.slots()[0].attachment, red->find(0, "torso"));
    EXPECT_TRUE(skeleton.setAttachment("cape", ""));
    skeleton.slots()[1].color = {0, 0, 0, 0};
    skeleton.setSlotsToSetupPose();
    EXPECT_EQ(skeleton.slots()[1].attachment, cape);
    EXPECT_EQ(skeleton.slots()[1].color.g, 0.5F);
}

TEST_F(SkeletonTest, FiguresOverTheSameDataArePosedApart) {
    Skeleton moved(*data);
    const Skeleton still(*data);
    EXPECT_EQ(moved.findBone("arm"), &moved.bones()[2]);
    EXPECT_EQ(moved.findSlot("cape"), &moved.slots()[1]);
    EXPECT_EQ(moved.findBone("leg"), nullptr);
    EXPECT_EQ(moved.findSlot("leg"), nullptr);

    moved.x = 100;
    moved.findBone("hip")->rotation = 0;
    moved.findBone("arm")->scaleY = 3;
    // The changes above are to local values and reach the world matrices only here.
    moved.updateWorldTransform();
    const Bone& arm = moved.bones()[2];
    // With the hip no longer turned, the arm lies at 100 + 5 + 20 across and 10 up.
    expectPoints(&arm.a, {2, 0, 0, 3, 125, 10});
    float vertices[8];
    computeWorldVertices(moved.slots()[1], *moved.slots()[1].attachment, vertices);
    expectPoints(vertices, {125, 10, 165, 10, 125, 100, 165, 100});
    expectPoints(&still.bones()[2].a, {0, -0.5F, 2, 0, 5, 30});

    moved.setBonesToSetupPose();
    moved.updateWorldTransform();
    // The setup pose covers the bones but not the figure's own x, so the arm is back at 5 + 100.
    expectPoints(&arm.a, {0, -0.5F, 2, 0, 105, 30});
}

} // namespace
} // namespace skel
