/*
 * Sends hand-made touches straight to the event dispatcher and compares a text log of the
 * listeners called, in order. A touch that begins is offered to the one-by-one listeners in turn,
 * and those that answer true get its later phases until it ends or is cancelled. Touches that no
 * claimant has swallowed then go to the all-at-once listeners as a group. Dispatcher and director
 * are process-wide, so each test starts in a scene of its own and takes its listeners away at the
 * end.
 */
#include "engine/input/touch_dispatch.h"

#include "engine/core/director.h"
#include "engine/core/event_dispatcher.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace {

using eng::EventDispatcher;
using eng::EventListenerTouchAllAtOnce;
using eng::EventListenerTouchOneByOne;
using eng::Node;
using eng::RefPtr;
using eng::Touch;
using Code = eng::EventTouch::EventCode;

// A running scene, and listeners that write what they hear to one log: "A+" a claim, "A?" a began
// without claim, "Am", "Ae" and "Ac" the other phases; an all-at-once listener adds its touches' ids.
class TouchDispatch : public testing::Test {
public:
    void SetUp() override {
        scene = eng::makeRef<eng::Scene>();
        director->replaceScene(scene.get());
        director->enterNextScene();
    }
    // The recorded callbacks capture the fixture, so the listeners have to leave the dispatcher,
    // which outlives it, before the fixture is destroyed.
    void TearDown() override {
        events->removeAllEventListeners();
        director->replaceScene(eng::makeRef<eng::Scene>().get());
        director->enterNextScene();
    }

    // Callers may drop the returned reference at once, since the parent keeps the child alive.
    RefPtr<Node> node(Node* parent, int localZ = 0) {
        auto made = eng::makeRef<Node>();
        parent->addChild(made.get(), localZ);
        return made;
    }

    // `claims` is what the began callback answers, and so decides whether the other three
    // callbacks are ever called for that touch. Tests replace single callbacks afterwards to
    // change one phase and keep the rest.
    RefPtr<EventListenerTouchOneByOne> recorder(const std::string& name, bool claims = true,
                                                bool swallows = false) {
        auto listener = eng::makeRef<EventListenerTouchOneByOne>();
        listener->setSwallowTouches(swallows);
        listener->onTouchBegan = [this, name, claims](Touch*, eng::EventTouch*) {
            log += name + (claims ? "+ " : "? ");
            return claims;
        };
        listener->onTouchMoved = [this, name](Touch*, eng::EventTouch*) { log += name + "m "; };
        listener->onTouchEnded = [this, name](Touch*, eng::EventTouch*) { log += name + "e "; };
        listener->onTouchCancelled = [this, name](Touch*, eng::EventTouch*) { log += name + "c "; };
        return listener;
    }

    RefPtr<EventListenerTouchAllAtOnce> allAtOnce(const std::string& name) {
        auto listener = eng::makeRef<EventListenerTouchAllAtOnce>();
        // Builds the callback for one phase. The inner lambda copies `name` and `phase`, because
        // it is called long after this function has returned.
        const auto record = [this, name](const char* phase) {
            return [this, name, phase](const std::vector<Touch*>& touches, eng::EventTouch* event) {
                // The event has to list as many touches as the argument, also when a swallowing
                // listener has taken some out of the dispatch.
                EXPECT_EQ(touches.size(), event->getTouches().size());
                log += name + phase;
                for (const Touch* touch : touches) {
                    log += std::to_string(touch->getId());
                }
                log += ' ';
            };
        };
        listener->onTouchesBegan = record("b");
        listener->onTouchesMoved = record("m");
        listener->onTouchesEnded = record("e");
        listener->onTouchesCancelled = record("c");
        return listener;
    }

    void dispatch(Code code, std::initializer_list<Touch*> touches) {
        events->dispatchTouchEvent(code, {touches.begin(), touches.end()});
    }
    // The log of the dispatch, which it then empties.
    std::string heard(Code code, std::initializer_list<Touch*> touches) {
        // Cleared first, so that the result holds this dispatch alone.
        log.clear();
        dispatch(code, touches);
        return std::exchange(log, {});
    }

    eng::Director* const director = eng::Director::getInstance();
    EventDispatcher* const events = EventDispatcher::getInstance();
    RefPtr<eng::Scene> scene;
    std::string log;
    // The ids 0 and 1 are what the all-at-once listeners print, and what the test with two fingers
    // compares.
    const RefPtr<Touch> finger = eng::makeRef<Touch>(0);
    const RefPtr<Touch> second = eng::makeRef<Touch>(1);
};

TEST_F(TouchDispatch, OffersANewTouchInTheOrderOfPrioritiesAndOfTheDrawing) {
    // `build` sets up nodes and listeners, `order` is the log that one new touch must give. No
    // listener here claims, so the touch passes all of them and the log shows the complete order.
    struct Case {
        const char* rule;
        std::function<void(TouchDispatch&)> build;
        const char* order;
    };
    // The recorder's own reference ends with the statement, so from then on the dispatcher's
    // reference keeps the listener.
    const auto graph = [](TouchDispatch& test, const std::string& name, Node* target) {
        test.events->addEventListenerWithSceneGraphPriority(test.recorder(name, false).get(), target);
    };
    const auto fixed = [](TouchDispatch& test, const std::string& name, int priority) {
        test.events->addEventListenerWithFixedPriority(test.recorder(name, false).get(), priority);
    };
    const std::vector<Case> cases{
        {"fixed negative, scene graph, fixed from 0 up; equal ones in the order of adding",
         [&](TouchDispatch& test) {
             // Added out of order on purpose. L (-7) comes first, then N and M, both -1, as they
             // were added; G stands between the negative priorities and 0; Z (0) and P (5) follow.
             fixed(test, "P", 5);
             fixed(test, "Z", 0);
             graph(test, "G", test.node(test.scene.get()).get());
             fixed(test, "N", -1);
             fixed(test, "L", -7);
             fixed(test, "M", -1);
         },
         "L? N? M? G? Z? P? "},
        {"a later sibling, a child and a higher local z are in front; a negative z is behind the parent",
         [&](TouchDispatch& test) {
             // `raised` has z 3 and wins. `sibling` was added after `parent` at the same z, so it
             // is in front of that whole branch, `child` included. Within the branch the child
             // precedes its parent, and the one at z -1 follows it.
             const auto parent = test.node(test.scene.get());
             graph(test, "parent", parent.get());
             graph(test, "behind", test.node(parent.get(), -1).get());
             graph(test, "child", test.node(parent.get()).get());
             graph(test, "raised", test.node(test.scene.get(), 3).get());
             graph(test, "sibling", test.node(test.scene.get()).get());
         },
         "raised? sibling? child? parent? behind? "},
        {"global z before the tree; several of one node in the order of adding",
         [&](TouchDispatch& test) {
             // The global z of 2 outranks `last`, whose local z of 10 only counts among nodes of
             // equal global z.
             const auto top = test.node(test.scene.get());
             top->setGlobalZOrder(2);
             graph(test, "first", top.get());
             graph(test, "second", top.get());
             graph(test, "last", test.node(test.scene.get(), 10).get());
         },
         "first? second? last? "},
        {"a global z that is no number counts as 0",
         [&](TouchDispatch& test) {
             // NaN compares false with every number, so sorting by it directly would give no
             // consistent order. Taken as 0 it ties with `plain`, and the local z of 5 against 0
             // puts `odd` ahead; `raised` with global z 1 precedes both although it was added
             // last.
             const auto odd = test.node(test.scene.get(), 5);
             odd->setGlobalZOrder(std::nanf(""));
             graph(test, "odd", odd.get());
             graph(test, "plain", test.node(test.scene.get()).get());
             const auto raised = test.node(test.scene.get());
             raised->setGlobalZOrder(1);
             graph(test, "raised", raised.get());
         },
         "raised? odd? plain? "},
        {"reordering takes effect at the next touch",
         [&](TouchDispatch& test) {
             // The first touch makes the dispatcher work out an order with `front` ahead, and its
             // log is thrown away. Only then does the z change, so an order kept from the first
             // touch would fail the case.
             const auto back = test.node(test.scene.get());
             graph(test, "back", back.get());
             graph(test, "front", test.node(test.scene.get()).get());
             test.heard(Code::Began, {test.finger.get()});
             back->setLocalZOrder(1);
         },
         "back? front? "},
        {"hidden nodes take part; nodes outside the running scene do not",
         [&](TouchDispatch& test) {
             test.node(test.scene.get())->setVisible(false);
             graph(test, "hidden", test.scene->getChildren().back().get());
             const auto loose = eng::makeRef<Node>();
             graph(test, "loose", loose.get());
             fixed(test, "fixed", 1);
         },
         "hidden? fixed? "},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.rule);
        // The framework has already run SetUp once, so each case first takes down what is there
        // and then begins with an empty scene and no listeners.
        TearDown();
        SetUp();
        test.build(*this);
        EXPECT_EQ(heard(Code::Began, {finger.get()}), test.order);
    }
}

TEST_F(TouchDispatch, AClaimLastsUntilTheEndAndASwallowingOneHidesTheTouchFromLaterListeners) {
    const auto front = node(scene.get());
    // The z of -1 puts `back` behind its sibling, so F is asked before B.
    const auto back = node(scene.get(), -1);
    // Even at -10 this listener does not come ahead of the one-by-one listeners. When B swallows
    // the touch it is not called at all, not even with an empty list.
    events->addEventListenerWithFixedPriority(allAtOnce("*").get(), -10);
    events->addEventListenerWithSceneGraphPriority(recorder("F").get(), front.get());
    events->addEventListenerWithSceneGraphPriority(recorder("B", true, true).get(), back.get());
    // X comes after the scene graph, so B's swallowing keeps the first touch from it.
    events->addEventListenerWithFixedPriority(recorder("X").get(), 1);

    // Everything before the swallowing claimant hears the touch; all-at-once listeners come last.
    EXPECT_EQ(heard(Code::Began, {finger.get()}), "F+ B+ ");
    // The claimants, wherever their nodes have gone meanwhile.
    front->setPosition(500, 500);
    // For a new touch this would put B ahead of F. A touch already claimed keeps its claimants in
    // the order in which they claimed it, so Fm still precedes Bm.
    back->setLocalZOrder(5);
    EXPECT_EQ(heard(Code::Moved, {finger.get()}), "Fm Bm ");
    EXPECT_EQ(heard(Code::Ended, {finger.get()}), "Fe Be ");
    // Once over, the touch has no claimants left.
    EXPECT_EQ(heard(Code::Moved, {finger.get()}), "*m0 ");

    // Without a swallowing claimant, all hear it.
    events->removeEventListenersForTarget(back.get());
    // F and X claim without swallowing, so the touch also reaches the all-at-once listener, in
    // this phase and in the cancelling one.
    EXPECT_EQ(heard(Code::Began, {finger.get()}), "F+ X+ *b0 ");
    EXPECT_EQ(heard(Code::Cancelled, {finger.get()}), "Fc Xc *c0 ");
}

TEST_F(TouchDispatch, EachFingerHasItsOwnClaims) {
    const auto left = node(scene.get());
    const auto right = node(scene.get());
    // Each claims only the finger of its own id.
    for (const auto& [name, target, id] : {std::tuple("L", left.get(), 0), std::tuple("R", right.get(), 1)}) {
        const auto listener = recorder(name, true, true);
        // Replaces only the began callback; the recorder's others stay. The copies in the capture
        // list are needed because the listener outlives this round of the loop.
        listener->onTouchBegan = [this, name = std::string(name), id = id](Touch* touch, eng::EventTouch*) {
            log += name + (touch->getId() == id ? "+ " : "? ");
            return touch->getId() == id;
        };
        events->addEventListenerWithSceneGraphPriority(listener.get(), target);
    }
    events->addEventListenerWithFixedPriority(allAtOnce("*").get(), 1);

    // Each touch goes through the listeners before the next one starts. R is in front as the later
    // sibling: it refuses finger 0, which L takes; then it claims and swallows finger 1, so L is
    // not asked about that one.
    EXPECT_EQ(heard(Code::Began, {finger.get(), second.get()}), "R? L+ R+ ");
    EXPECT_EQ(heard(Code::Moved, {second.get()}), "Rm ");
    // Both fingers move in one dispatch, and each claimant hears only of its own.
    EXPECT_EQ(heard(Code::Moved, {finger.get(), second.get()}), "Lm Rm ");
    EXPECT_EQ(heard(Code::Ended, {second.get()}), "Re ");
    const auto third = eng::makeRef<Touch>(2);
    // Neither listener claims id 2, so it goes on to the all-at-once listener.
    EXPECT_EQ(heard(Code::Began, {third.get()}), "R? L? *b2 ");
    // One dispatch is split: finger 0 stays with L, which swallows it, and the group that is left
    // holds only touch 2.
    EXPECT_EQ(heard(Code::Moved, {finger.get(), third.get()}), "Lm *m2 ");
}

TEST_F(TouchDispatch, AListenerRemovedDuringADispatchIsNotCalledAgainNorFreedMeanwhile) {
    const auto front = node(scene.get());
    const auto back = node(scene.get(), -1);
    const auto late = recorder("Late");
    // Its dispatcher holds the only other reference.
    auto* self = new EventListenerTouchOneByOne;
    // Removal drops the dispatcher's reference and `release` the test's own. Asking `self`
    // anything after that works only because the dispatch holds a further reference while the
    // callback runs.
    self->onTouchBegan = [&](Touch*, eng::EventTouch*) {
        events->removeEventListener(self);
        self->release();
        // Still alive while its callback runs.
        log += self->isRegistered() ? "registered " : "removed ";
        // Priority -1 would come before the scene graph, yet the touch under way is not offered to
        // `late`.
        events->addEventListenerWithFixedPriority(late.get(), -1);
        return true;
    };
    events->addEventListenerWithSceneGraphPriority(self, front.get());
    const auto doomed = recorder("D");
    events->addEventListenerWithSceneGraphPriority(doomed.get(), back.get());
    const auto remover = recorder("R");
    // Runs after D has had its own move, as fixed priority 1 follows the scene graph. So the log
    // still shows Dm, and D's claim is gone by the time the touch ends.
    remover->onTouchMoved = [&](Touch*, eng::EventTouch*) {
        log += "Rm ";
        events->removeEventListener(doomed.get());
    };
    events->addEventListenerWithFixedPriority(remover.get(), 1);

    // The self-removing listener holds no claim; the one added meanwhile waits for the next touch.
    EXPECT_EQ(heard(Code::Began, {finger.get()}), "removed D+ R+ ");
    EXPECT_EQ(heard(Code::Moved, {finger.get()}), "Dm Rm ");
    EXPECT_EQ(heard(Code::Ended, {finger.get()}), "Re ");
    EXPECT_EQ(heard(Code::Began, {second.get()}), "Late+ R+ ");
    // `late` and `remover` are left; the other two were removed during dispatches.
    EXPECT_EQ(events->getTouchListenerCount(), 2);
}

TEST_F(TouchDispatch, OnlyNodesOfTheRunningSceneHearTouchesAndCleanupKeepsTheirListeners) {
    // This reference keeps the node alive while it is out of the scene. A destroyed node would
    // take its listener with it.
    const auto item = node(scene.get());
    events->addEventListenerWithSceneGraphPriority(recorder("I").get(), item.get());
    EXPECT_EQ(heard(Code::Began, {finger.get()}), "I+ ");
    // Removed mid-touch, it hears nothing more, and the claim ends with the touch.
    item->removeFromParent();
    EXPECT_EQ(heard(Code::Moved, {finger.get()}), "");
    EXPECT_EQ(heard(Code::Ended, {finger.get()}), "");
    // A recycled item: cleaned up, then shown again.
    scene->addChild(item.get());
    // The listener was not added again: it stayed registered while its node was away.
    EXPECT_EQ(heard(Code::Began, {finger.get()}), "I+ ");
    EXPECT_EQ(heard(Code::Ended, {finger.get()}), "Ie ");

    // A pushed scene stops the one below.
    director->pushScene(eng::makeRef<eng::Scene>().get());
    // The item is still in its own scene, but that scene is no longer the running one.
    EXPECT_EQ(heard(Code::Began, {finger.get()}), "");
    director->popScene();
    EXPECT_EQ(heard(Code::Began, {finger.get()}), "I+ ");
}

TEST_F(TouchDispatch, DisabledListenersAndADisabledDispatcherHearNothing) {
    const auto listener = recorder("A");
    events->addEventListenerWithFixedPriority(listener.get(), 1);
    // Disabling leaves the listener registered, so enabling it again is enough.
    listener->setEnabled(false);
    EXPECT_EQ(heard(Code::Began, {finger.get()}), "");
    listener->setEnabled(true);
    events->setEnabled(false);
    EXPECT_EQ(heard(Code::Began, {finger.get()}), "");
    // The dispatcher is shared by the whole process, so leaving it disabled would silence later
    // tests.
    events->setEnabled(true);
    EXPECT_EQ(heard(Code::Began, {finger.get()}), "A+ ");
    // A restart removes them all, claims included.
    events->removeAllEventListeners();
    EXPECT_FALSE(listener->isRegistered());
    // A had claimed this touch just before, so a claim that survived the removal would log "Ae ".
    EXPECT_EQ(heard(Code::Ended, {finger.get()}), "");
}

TEST_F(TouchDispatch, ADestroyedNodeLeavesNoListenerAndDescendantsGoOnRequest) {
    // Held by two references, this one and the parent's. Only when both are given up below does
    // the destructor run.
    auto* doomed = new Node;
    scene->addChild(doomed);
    // The test's own references keep both nodes alive when `doomed` goes.
    const auto child = node(doomed);
    const auto grandchild = node(child.get());
    const auto listener = recorder("D");
    events->addEventListenerWithSceneGraphPriority(listener.get(), doomed);
    events->addEventListenerWithSceneGraphPriority(recorder("C").get(), child.get());
    events->addEventListenerWithSceneGraphPriority(recorder("G").get(), grandchild.get());
    // Deeper nodes are in front, so the touch climbs from the grandchild up.
    EXPECT_EQ(heard(Code::Began, {finger.get()}), "G+ C+ D+ ");

    // With true, the call covers the subtree: the listeners of `child` and `grandchild` go, and
    // the one of `doomed` stays.
    events->removeEventListenersForTarget(child.get(), true);
    EXPECT_EQ(events->getTouchListenerCount(), 1);
    doomed->removeFromParent();
    doomed->release();
    EXPECT_EQ(events->getTouchListenerCount(), 0);
    EXPECT_FALSE(listener->isRegistered());
    // The listener outlives its node here, so its pointer to the node has to be cleared or it
    // would dangle.
    EXPECT_EQ(listener->getSceneGraphNode(), nullptr);
    EXPECT_EQ(heard(Code::Ended, {finger.get()}), "");
}

TEST_F(TouchDispatch, RefusesAListenerTwiceOrWithoutANode) {
    const auto listener = recorder("A");
    events->addEventListenerWithFixedPriority(listener.get(), 1);
    // The refused second call must not alter the first registration, so the priority is still 1
    // below.
    EXPECT_THROW(events->addEventListenerWithFixedPriority(listener.get(), 2), std::invalid_argument);
    EXPECT_THROW(events->addEventListenerWithSceneGraphPriority(recorder("B").get(), nullptr),
                 std::invalid_argument);
    EXPECT_THROW(events->addEventListenerWithFixedPriority(nullptr, 1), std::invalid_argument);
    EXPECT_EQ(listener->getFixedPriority(), 1);
    // None of the three refused calls has left an entry behind.
    EXPECT_EQ(events->getTouchListenerCount(), 1);
}

} // namespace
