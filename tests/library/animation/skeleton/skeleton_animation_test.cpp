/*
 * Plays the figure's animations on a skeleton node's tracks and checks which animation a track
 * holds, where the bones end up and what the listeners are told. A test sets or queues an
 * animation, moves time on by calling update with seconds, and then reads the bones or the text
 * gathered from the listeners. The figure's timings are used throughout: idle loops after one
 * second with an event before 0.6 s, and wave moves the root bone 4 units along x per second.
 */
#include "animation/skeleton/skeleton_animation.h"

#include "tests/host/skeleton/figure.h"
#include "tests/library/animation/skeleton/skeleton_figures.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Holds one node with listeners for starts, ends, completions and events, which append to `said`
// in the order they are called. Tests clear that text between steps to look at one step alone.
class SkeletonAnimationTest : public support::SkeletonFigures {
protected:
    void SetUp() override {
        SkeletonFigures::SetUp();
        node = eng::RefPtr(SkeletonAnimation::createWithJsonFile(writeFigure("figure.json"), atlasFile));
        // A fatal failure in SetUp keeps the test body from running, so the tests can use node
        // without checking it.
        ASSERT_NE(node, nullptr);
        node->setStartListener([this](int track) { said += "start " + std::to_string(track) + "; "; });
        node->setEndListener([this](int track) { said += "end " + std::to_string(track) + "; "; });
        node->setCompleteListener([this](int track, int loops) {
            said += "complete " + std::to_string(track) + " " + std::to_string(loops) + "; ";
        });
        node->setEventListener([this](int track, const skel::Event* event) {
            said += "event " + std::to_string(track) + " " + event->data->name + "; ";
        });
    }
    // Gives the text none for an empty or unknown track, so that a comparison fails with a
    // readable value instead of a null access.
    std::string animationOn(int track) const {
        const skel::TrackEntry* entry = node->getCurrent(track);
        return entry ? entry->animation->name : "none";
    }
    float rootX() const { return node->findBone("root")->worldX; }

    eng::RefPtr<SkeletonAnimation> node;
    std::string said;
};

TEST_F(SkeletonAnimationTest, AnUnknownNameIsLoggedAndPlaysTheFirstAnimationWhileQueueingItGivesNull) {
    // Captured to check the logged names, which also keeps the expected messages out of the test
    // output.
    testing::internal::CaptureStderr();
    ASSERT_NE(node->setAnimation(0, "dance", true), nullptr);
    EXPECT_EQ(animationOn(0), "idle");
    EXPECT_EQ(node->addAnimation(0, "jump", false), nullptr);
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find("dance"), std::string::npos) << log;
    EXPECT_NE(log.find("jump"), std::string::npos) << log;
    EXPECT_EQ(animationOn(0), "idle");
    // Idle completes within 1.1 s, so after 1.5 s an animation that had been queued would have
    // taken over.
    node->update(1.5F);
    EXPECT_EQ(animationOn(0), "idle") << "nothing was queued";
}

TEST_F(SkeletonAnimationTest, TracksOutsideTheStateAndANodeWithoutASkeletonChangeNothing) {
    // One index below the range, the first one above it, and 1,073,741,824, for which a track list
    // that simply grew to fit would need a huge allocation.
    for (const int track : {-1, skel::AnimationState::kMaxTracks, 1 << 30}) {
        EXPECT_EQ(node->setAnimation(track, "idle", true), nullptr) << track;
        EXPECT_EQ(node->addAnimation(track, "idle", true, 0), nullptr) << track;
        EXPECT_EQ(node->getCurrent(track), nullptr) << track;
        node->clearTrack(track);
    }
    node->update(0.1F);
    EXPECT_EQ(said, "");

    // Created without a file, the node has no skeleton and no state, so each of these calls has to
    // cope with a null state.
    const eng::RefPtr<SkeletonAnimation> bare(SkeletonAnimation::create());
    EXPECT_EQ(bare->setAnimation(0, "idle", true), nullptr);
    EXPECT_EQ(bare->addAnimation(0, "idle", true), nullptr);
    EXPECT_EQ(bare->findAnimation("idle"), nullptr);
    EXPECT_FALSE(bare->setMix("idle", "wave", 1));
    bare->clearTracks();
    bare->update(1);
    EXPECT_EQ(bare->getState(), nullptr);
}

TEST_F(SkeletonAnimationTest, TheNodesListenersHearStartsEventsCompletionsAndEnds) {
    node->setAnimation(0, "idle", true);
    node->update(0.6F);
    EXPECT_EQ(said, "start 0; event 0 step; ");
    said.clear();
    // The time is now 0.6 + 0.5 = 1.1 s: one loop is complete, and the event of the second loop is
    // still ahead.
    node->update(0.5F);
    EXPECT_EQ(said, "complete 0 1; ");
    said.clear();
    node->setAnimation(0, "wave", false);
    node->update(0.1F);
    // No mix is set between the two, so idle ends at once, and its end is reported before the
    // start of wave.
    EXPECT_EQ(said, "end 0; start 0; ");
}

TEST_F(SkeletonAnimationTest, AMixCrossFadesFromOneAnimationToTheNext) {
    ASSERT_TRUE(node->setMix("idle", "wave", 0.5F));
    // A name the skeleton does not have is refused and leaves the mix set above as it was.
    EXPECT_FALSE(node->setMix("idle", "unknown", 0.5F));
    node->setAnimation(0, "idle", true);
    node->update(0.5F);
    EXPECT_NEAR(rootX(), 0, 1e-4);
    node->setAnimation(0, "wave", true);
    node->update(0.25F);
    // Halfway through the mix, wave at a quarter moves the root 1 along x; half of it shows.
    EXPECT_GT(rootX(), 0.1F);
    EXPECT_LT(rootX(), 0.9F);
    // Now 0.75 s into wave and past the mix of 0.5 s, so idle no longer has a share: 0.75 * 4 = 3.
    node->update(0.5F);
    EXPECT_NEAR(rootX(), 3, 1e-3) << "wave alone, three quarters in";
}

TEST_F(SkeletonAnimationTest, GivenMixDurationsServeTheNodeAndThoseOfAnotherSkeletonAreRefused) {
    const std::string atlas = folder.write("hero.atlas", skel::figure::kAtlas);
    const eng::RefPtr<SkeletonAnimation> hero(
        SkeletonAnimation::createWithJsonFile(folder.write("hero.json", skel::figure::kJson), atlas));
    ASSERT_NE(hero, nullptr);
    // Mix durations belong to the skeleton data they were made with. Hero comes from its own load,
    // so these are foreign to node although the animations may have the same names.
    skel::AnimationStateData heroMixes(hero->getState()->data().skeletonData());
    const skel::AnimationStateData* before = &node->getState()->data();
    node->setAnimationStateData(&heroMixes);
    EXPECT_EQ(&node->getState()->data(), before) << "mixes of another skeleton";

    skel::AnimationStateData mixes(node->getState()->data().skeletonData());
    node->setAnimationStateData(&mixes);
    // Equal addresses show that the state works with the given object itself, not with a copy.
    // That is why a mix set through the node can be read back from `mixes`.
    EXPECT_EQ(&node->getState()->data(), &mixes);
    ASSERT_TRUE(node->setMix("idle", "wave", 0.5F));
    EXPECT_FLOAT_EQ(mixes.getMix(node->findAnimation("idle"), node->findAnimation("wave")), 0.5F);
}

TEST_F(SkeletonAnimationTest, AnEntrysOwnListenersHearOnlyThatEntryAlsoWhenItsTrackIsEmptied) {
    skel::TrackEntry* idle = node->setAnimation(0, "idle", true);
    std::string entrySaid;
    node->setTrackStartListener(idle,
                                [&](int track) { entrySaid += "start " + std::to_string(track) + "; "; });
    node->setTrackEndListener(idle, [&](int track) { entrySaid += "end " + std::to_string(track) + "; "; });
    node->setTrackEventListener(idle, [&](int, const skel::Event*) { entrySaid += "event; "; });
    // There is no entry to attach this to, so the call has to be ignored, and the word it would
    // add must not turn up later.
    node->setTrackCompleteListener(nullptr, [&](int, int) { entrySaid += "never; "; });
    node->update(0.6F);
    EXPECT_EQ(entrySaid, "start 0; event; ");

    // The track is emptied while reports of the entry still wait; they reach no other entry.
    node->clearTrack(0);
    node->update(0.1F);
    EXPECT_EQ(entrySaid, "start 0; event; end 0; ");
    // The new entry takes the same track 0. The text stays as it was, so the listeners belong to
    // the entry and not to the track.
    skel::TrackEntry* wave = node->setAnimation(0, "wave", true);
    node->update(0.1F);
    EXPECT_EQ(entrySaid, "start 0; event; end 0; ");
    EXPECT_EQ(wave->userData, nullptr) << "no listeners of its own";
}

TEST_F(SkeletonAnimationTest, AListenerMayDropTheLastReferenceToTheNodeAndChangeTracks) {
    node->setAnimation(0, "idle", false);
    // The worst a listener can do within a report: it empties the tracks, starts another animation
    // and drops the last owner of the node whose update is still running.
    node->setCompleteListener([this](int, int) {
        node->clearTracks();
        node->setAnimation(1, "wave", true);
        node = nullptr;
    });
    // The update is called through a plain pointer because the listener sets node to null halfway.
    // The pointer is not used again after the call, when the object may be gone.
    SkeletonAnimation* raw = node.get();
    raw->update(1.5F);
    EXPECT_EQ(node, nullptr);
}

TEST_F(SkeletonAnimationTest, ItPlaysWhileInARunningSceneAtItsTimeScale) {
    node->setAnimation(0, "wave", true);
    node->setTimeScale(2);
    // The time scale applies before the animation and the skeleton's own clock: 0.25 * 2 = 0.5 s,
    // so wave has moved the root 0.5 * 4 = 2.
    node->update(0.25F);
    EXPECT_NEAR(rootX(), 2, 1e-3) << "half a second of wave";
    EXPECT_NEAR(node->getSkeleton()->time(), 0.5F, 1e-5);
}

TEST_F(SkeletonAnimationTest, BothFormsOfTheFileGiveTheSameFigure) {
    const std::string atlas = folder.write("hero.atlas", skel::figure::kAtlas);
    const eng::RefPtr<SkeletonAnimation> fromJson(
        SkeletonAnimation::createWithJsonFile(folder.write("hero.json", skel::figure::kJson), atlas, 2));
    const eng::RefPtr<SkeletonAnimation> fromBinary(
        SkeletonAnimation::createWithBinaryFile(folder.write("hero.skel", skel::figure::binary()), atlas, 2));
    ASSERT_NE(fromJson, nullptr);
    ASSERT_NE(fromBinary, nullptr);
    for (SkeletonAnimation* read : {fromJson.get(), fromBinary.get()}) {
        ASSERT_NE(read->setAnimation(0, "walk", true), nullptr);
        // Half a second in, the bones are compared in motion, so the check covers the animation
        // data of both files and not just the pose at rest.
        read->update(0.5F);
    }
    EXPECT_FLOAT_EQ(fromBinary->findBone("hip")->worldX, fromJson->findBone("hip")->worldX);
    EXPECT_FLOAT_EQ(fromBinary->findBone("arm")->worldY, fromJson->findBone("arm")->worldY);
    testing::internal::CaptureStderr();
    // The text form is not a valid binary file and gives null instead of a node. The log is
    // captured just to keep it out of the output.
    EXPECT_EQ(SkeletonAnimation::createWithBinaryFile(folder.path() + "hero.json", atlas), nullptr);
    testing::internal::GetCapturedStderr();
}

} // namespace
