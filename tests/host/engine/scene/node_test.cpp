/*
 * Checks nodes without reading any pixels: transforms by converting points between spaces, drawing
 * through nodes that record their own visits, and updates by stepping the shared scheduler by
 * hand. World y points up and a positive rotation turns clockwise. No scene is involved, so a node
 * runs only once a test calls onEnter on it or on its ancestor. The scheduler is a singleton that
 * outlives each test, so whatever enters also exits before the test ends.
 */
#include "engine/scene/node.h"

#include "engine/actions/interval_actions.h"
#include "engine/core/scheduler.h"
#include "engine/input/touch.h"
#include "engine/render/renderer.h"
#include "tests/support/lua_run.h"

#include <gmock/gmock.h>

#include <cmath>
#include <numbers>

namespace {

using eng::AffineTransform;
using eng::Color3B;
using eng::Node;
using eng::Point;
using eng::Rect;
using eng::Size;
using testing::ElementsAre;

// Works for whatever has x and y. The margin is absolute, because turned points come out of float
// sines and cosines and miss the round value slightly.
MATCHER_P2(Near, x, y, "") {
    return std::abs(arg.x - x) < 1e-4 && std::abs(arg.y - y) < 1e-4;
}

// The node starts with its anchor at the lower left corner and its position at the origin, so
// turns happen about (0, 0) unless a test moves the anchor.
eng::RefPtr<Node> makeNode(Size size = {100, 50}) {
    auto node = eng::makeRef<Node>();
    node->setContentSize(size);
    return node;
}

TEST(NodeTransform, AnchorScaleSkewAndClockwiseRotationMapTheContentIntoTheParent) {
    const auto node = makeNode();
    node->setAnchorPoint({0.5F, 0.5F});
    node->setPosition({200, 100});
    // The anchor lies at the position.
    EXPECT_THAT(node->convertToWorldSpace({50, 25}), Near(200, 100));
    EXPECT_THAT(node->convertToWorldSpace({0, 0}), Near(150, 75));

    // The right edge's middle lies (50, 0) from the anchor; a clockwise quarter turn makes that
    // (0, -50), hence (200, 50).
    node->setRotation(90);
    // Clockwise: the content's right edge now points down.
    EXPECT_THAT(node->convertToWorldSpace({100, 25}), Near(200, 50));
    node->setRotation(0);

    // The corner is (50, 25) from the anchor; doubling x and mirroring y gives (100, -25), so it
    // lands on (300, 75).
    node->setScaleX(2);
    node->setScaleY(-1);
    EXPECT_THAT(node->convertToWorldSpace({100, 50}), Near(300, 75));
    node->setScale(1);

    // The tangent of 45 degrees is 1, so a point 25 above the anchor moves 25 to the right; below,
    // a point 50 to the right of it moves 50 up.
    node->setSkewX(45);
    // Along x in proportion to y, measured from the anchor.
    EXPECT_THAT(node->convertToWorldSpace({50, 50}), Near(225, 125));
    node->setSkewX(0);
    node->setSkewY(45);
    EXPECT_THAT(node->convertToWorldSpace({100, 25}), Near(250, 150));
}

TEST(NodeTransform, TiltedNodesAreSeenAlongZAndTheirTiltsCompose) {
    const auto node = makeNode();
    node->setRotation3D({60, 0, 0});
    // The edge at height 50 is shortened by the cosine of 60 degrees to 25.
    EXPECT_THAT(node->convertToWorldSpace({0, 50}), Near(0, 25));
    // The way back finds the point on the tilted plane that is seen at this place, so 25 becomes
    // 50 again.
    EXPECT_THAT(node->convertToNodeSpace({0, 25}), Near(0, 50));
    node->setRotation3D({0, 60, 0});
    EXPECT_THAT(node->convertToWorldSpace({100, 0}), Near(50, 0));
    EXPECT_EQ(node->getRotation3D(), (eng::Vec3{0, 60, 0}));

    // About x, then clockwise about z; in the other order the tilt no longer shortens that edge.
    node->setRotation3D({60, 0, 90});
    // The tilt first shortens (0, 50) to (0, 25), and the clockwise quarter turn then lays it
    // along x.
    EXPECT_THAT(node->convertToWorldSpace({0, 50}), Near(25, 0));
    node->setRotation3DOrderZXY(true);
    // Turned first, the edge lies on the x axis as (50, 0), and a tilt about x leaves that axis
    // alone.
    EXPECT_THAT(node->convertToWorldSpace({0, 50}), Near(50, 0));

    // A child turned edge-on about y reaches into the depth, which its parent's tilt shows as height.
    const auto parent = makeNode();
    const auto child = makeNode();
    parent->addChild(child.get());
    parent->setRotation3D({60, 0, 0});
    child->setRotation3D({0, 90, 0});
    // The child's edge points 100 into the depth, and the parent's 60 degrees turn that into 100 ×
    // sin 60, about 86.6. If the child were flattened before its parent's transform was applied,
    // the height would be 0.
    EXPECT_THAT(child->convertToWorldSpace({100, 0}), Near(0, 100 * std::sin(std::numbers::pi_v<float> / 3)));
}

TEST(NodeTransform, IgnoringTheAnchorPutsTheCornerAtThePositionAndStillTurnsAboutTheAnchor) {
    const auto node = makeNode();
    node->setAnchorPoint({0.5F, 0.5F});
    node->setIgnoreAnchorPointForPosition(true);
    node->setPosition({10, 20});
    EXPECT_THAT(node->convertToWorldSpace({0, 0}), Near(10, 20));
    node->setRotation(180);
    // The corner sits at (10, 20), so the anchor is at (60, 45). Half a turn about the anchor
    // takes the corner to the opposite side, (110, 70).
    EXPECT_THAT(node->convertToWorldSpace({0, 0}), Near(110, 70));
    // The AR conversions measure from the anchor, so their zero is the anchor itself, which no
    // rotation moves.
    EXPECT_THAT(node->convertToWorldSpaceAR({0, 0}), Near(60, 45));
}

TEST(NodeTransform, SpacesConvertBothWaysThroughTheParents) {
    const auto parent = makeNode();
    parent->setPosition({30, 40});
    parent->setScale(2);
    const auto child = makeNode({10, 10});
    child->setPosition({5, 5});
    child->setRotation(30);
    parent->addChild(child.get());
    // The child is both turned and inside a scaled parent, so the round trip fails if the inverses
    // are applied in the wrong order.
    const Point world = child->convertToWorldSpace({3, 7});
    EXPECT_THAT(child->convertToNodeSpace(world), Near(3, 7));
    EXPECT_THAT(parent->convertToWorldSpace({5, 5}), Near(40, 50));
    EXPECT_THAT(child->convertToNodeSpaceAR(child->convertToWorldSpaceAR({1, 2})), Near(1, 2));
}

TEST(NodeTransform, TheBoundingBoxHoldsTheTurnedContent) {
    const auto node = makeNode({100, 50});
    node->setAnchorPoint({0.5F, 0.5F});
    node->setRotation(90);
    // The box is in the parent's space. The quarter turn swaps the half extents of 50 and 25
    // around the anchor, which lies at the origin.
    const Rect box = node->getBoundingBox();
    EXPECT_THAT(box.origin, Near(-25, -50));
    EXPECT_NEAR(box.size.width, 50, 1e-4);
    EXPECT_NEAR(box.size.height, 100, 1e-4);
}

// Records the order in which nodes draw, and the transform each one is given.
struct Recorder : Node {
    Recorder(std::vector<std::string>& order, const std::string& name) : drawn(order) { setName(name); }
    void draw(eng::Renderer& /*renderer*/, const AffineTransform& transform, bool changed) override {
        // An asterisk marks a node that was told its transform changed, so one string shows both
        // the drawing order and what was recomputed.
        drawn.push_back(getName() + (changed ? "*" : ""));
        last = transform;
    }
    // Overridden getters do not move what is drawn.
    Point getPosition() const override { return {999, 999}; }

    // The list belongs to the test and is shared by its recorders, so it has to outlive them.
    std::vector<std::string>& drawn;
    AffineTransform last;
};

TEST(NodeVisit, ChildrenDrawByLocalOrderAroundTheirParentAndAnUnchangedFrameRecomputesNothing) {
    std::vector<std::string> drawn;
    eng::Renderer renderer;
    const auto root = eng::makeRef<Recorder>(drawn, "root");
    const auto behind = eng::makeRef<Recorder>(drawn, "behind");
    const auto first = eng::makeRef<Recorder>(drawn, "first");
    const auto second = eng::makeRef<Recorder>(drawn, "second");
    const auto hidden = eng::makeRef<Recorder>(drawn, "hidden");
    root->addChild(second.get(), 1);
    root->addChild(first.get(), 1);
    root->addChild(behind.get(), -1);
    root->addChild(hidden.get(), 0);
    hidden->setVisible(false);
    // Giving a child the order it already has still puts it behind its equals: second was added
    // before first and now draws after it.
    root->reorderChild(second.get(), 1);

    // The first visit counts as a change for each node, although the caller passes false. The
    // hidden node is not drawn at all.
    root->visit(renderer, {}, false);
    EXPECT_THAT(drawn, ElementsAre("behind*", "root*", "first*", "second*"));
    drawn.clear();
    root->visit(renderer, {}, false);
    EXPECT_THAT(drawn, ElementsAre("behind", "root", "first", "second"));

    drawn.clear();
    first->setPosition({7, 8});
    // With false, the caller vouches that its transform is the same as before, so the shift by (1,
    // 1) is not picked up. Only first is recomputed, against the transform its parent kept, which
    // gives (7, 8) and not (8, 9).
    root->visit(renderer, AffineTransform::translation(1, 1), false);
    EXPECT_THAT(drawn, ElementsAre("behind", "root", "first*", "second"));
    EXPECT_THAT(first->last.apply(Point{0, 0}), Near(7, 8)) << "the parent had not changed";
}

TEST(NodeColor, ColourAndOpacityCascadeOnlyWhereTheParentSaysSo) {
    const auto parent = makeNode();
    const auto child = makeNode();
    parent->addChild(child.get());
    child->setColor({200, 100, 50});
    child->setOpacity(128);
    parent->setColor({128, 255, 0});
    parent->setOpacity(128);
    EXPECT_EQ(child->getDisplayedColor(), (Color3B{200, 100, 50}));
    EXPECT_EQ(child->getDisplayedOpacity(), 128);

    parent->setCascadeColorEnabled(true);
    parent->setCascadeOpacityEnabled(true);
    // Each channel is the product over 255: 200 × 128 / 255 gives 100, 100 × 255 / 255 stays 100,
    // and 50 × 0 is 0. The opacity goes the same way, 128 × 128 / 255 giving 64.
    EXPECT_EQ(child->getDisplayedColor(), (Color3B{100, 100, 0}));
    EXPECT_EQ(child->getDisplayedOpacity(), 64);
    // Cascading changes what is displayed and leaves the node's own colour alone, which is what
    // lets the colour come back when cascading is switched off.
    EXPECT_EQ(child->getColor(), (Color3B{200, 100, 50}));

    const auto late = makeNode();
    parent->addChild(late.get());
    // A child added later takes the cascade on being added, with no further call on the parent.
    EXPECT_EQ(late->getDisplayedColor(), (Color3B{128, 255, 0}));
    parent->setCascadeColorEnabled(false);
    EXPECT_EQ(child->getDisplayedColor(), (Color3B{200, 100, 50}));
}

// Records the touch reports that reach it, and may clip to the world's square from (0, 0) to (10, 10).
class Container : public Node {
public:
    // When leaves is set, the node quits its parent before the base class passes the report on, so
    // the report ends here. It then still writes to its own list, which is valid only if the
    // caller holds the node across the call.
    void checkChildInfo(int type, Node* child, eng::Touch* touch) override {
        if (leaves) {
            removeFromParent();
        }
        Node::checkChildInfo(type, child, touch);
        reports.emplace_back(type, child);
    }
    // The square is half open: 0 lies inside and 10 outside. Without clips the question goes on to
    // the base class, which asks further up.
    bool clippingParentContainPoint(const Point& world) override {
        return clips ? world.x >= 0 && world.x < 10 && world.y >= 0 && world.y < 10
                     : Node::clippingParentContainPoint(world);
    }

    std::vector<std::pair<int, Node*>> reports;
    bool clips = false;
    bool leaves = false;
};

TEST(NodeTouchHooks, AReportTravelsUpThroughParentsThatRunAndAreVisible) {
    const auto top = eng::makeRef<Container>();
    auto* scroller = new Container;
    const auto row = eng::makeRef<Container>();
    const auto item = eng::makeRef<Node>();
    top->addChild(scroller);
    // Drops the reference that came from new, so top alone keeps the scroller alive. When the
    // scroller later removes itself, nothing in the test holds it.
    scroller->release();
    scroller->addChild(row.get());
    row->addChild(item.get());
    const auto touch = eng::makeRef<eng::Touch>(0);

    row->checkChildInfo(0, item.get(), touch.get());
    EXPECT_TRUE(row->reports.size() == 1 && scroller->reports.empty()) << "the parents do not run";
    // Entering top also sets the nodes below it running, so the report now passes from row through
    // scroller to top.
    top->onEnter();
    row->checkChildInfo(1, item.get(), touch.get());
    EXPECT_THAT(top->reports, ElementsAre(std::pair(1, item.get())));
    scroller->setVisible(false);
    row->checkChildInfo(2, item.get(), touch.get());
    EXPECT_EQ(top->reports.size(), 1U) << "a hidden parent stops the report";
    scroller->setVisible(true);
    // The parent may leave during its report, which holds it meanwhile.
    scroller->leaves = true;
    row->checkChildInfo(2, item.get(), touch.get());
    EXPECT_EQ(top->getChildrenCount(), 0);
    // The count stays at 1, as the scroller had no parent left by the time it passed the report
    // on.
    EXPECT_EQ(top->reports.size(), 1U);
    top->onExit();
}

TEST(NodeTouchHooks, TheNearestClippingAncestorAnswersForItsDescendants) {
    const auto outer = eng::makeRef<Container>();
    const auto clip = eng::makeRef<Container>();
    const auto item = eng::makeRef<Node>();
    outer->addChild(clip.get());
    clip->addChild(item.get());
    // Neither container clips yet, so the question runs up to the root, where nothing limits the
    // point.
    EXPECT_TRUE(item->clippingParentContainPoint({50, 50}));
    clip->clips = true;
    EXPECT_TRUE(item->clippingParentContainPoint({5, 5}));
    EXPECT_FALSE(item->clippingParentContainPoint({50, 5}));
    EXPECT_TRUE(eng::Node::create()->clippingParentContainPoint({50, 5}));
    EXPECT_EQ(support::runLua(R"(
        local parent, child = eng.Node:create(), eng.Node:create()
        parent:addChild(child)
        return child:clippingParentContainPoint({x = 1, y = 2}))"),
              "true");
}

TEST(NodeLife, APausedNodeStandsStillAlsoWhenItEntersUntilItIsResumed) {
    using namespace std::chrono_literals;
    const auto node = makeNode();
    int ticks = 0;
    eng::Scheduler* scheduler = eng::Scheduler::getInstance();
    // The callback refers to the local count, so it must not run after the test has returned.
    scheduler->schedule(node.get(), 1, [&](float) { ++ticks; });
    node->runAction(eng::MoveBy::create(1, {100, 0}));
    // The pause comes before onEnter on purpose: entering must not start the callback or the
    // action of a node that is already paused.
    node->pause();
    node->onEnter();
    scheduler->update(16ms);
    scheduler->update(16ms);
    EXPECT_EQ(ticks, 0);
    EXPECT_EQ(node->getPositionX(), 0);

    node->resume();
    scheduler->update(16ms);
    scheduler->update(16ms);
    // Only some progress is asked for, so the test does not depend on which frame the action
    // starts in.
    EXPECT_GT(ticks, 0);
    EXPECT_GT(node->getPositionX(), 0);
    node->onExit();
    node->cleanup();
}

// A node that counts its per-frame updates.
class Ticking : public Node {
public:
    void update(float) override { ++ticks; }
    int ticks = 0;
};

TEST(NodeLife, AScheduledUpdateRunsEveryFrameWhileTheNodeRunsAndScriptsScheduleItAgain) {
    using namespace std::chrono_literals;
    const auto node = eng::makeRef<Ticking>();
    eng::Scheduler* scheduler = eng::Scheduler::getInstance();
    node->scheduleUpdate();
    // Scheduling twice counts as once: the two frames below add 2 ticks, not 4.
    node->scheduleUpdate();
    // The node has not entered yet, so this frame must not reach it although its update is
    // scheduled.
    scheduler->update(16ms);
    EXPECT_EQ(node->ticks, 0);
    node->onEnter();
    scheduler->update(16ms);
    scheduler->update(16ms);
    EXPECT_EQ(node->ticks, 2);
    node->unscheduleUpdate();
    scheduler->update(16ms);
    EXPECT_EQ(node->ticks, 2);
    EXPECT_FALSE(node->isUpdateScheduled());

    // The plain node never enters, so true here tells that an update is scheduled, not that it is
    // running.
    EXPECT_EQ(support::runLua(R"(
        local plain = eng.Node:create()
        plain:scheduleUpdate()
        local was = plain:isUpdateScheduled()
        plain:unscheduleUpdate()
        return tostring(was) .. ' ' .. tostring(plain:isUpdateScheduled()))"),
              "true false");
    node->onExit();
}

TEST(NodeScript, ScriptsMoveTurnAndColourNodes) {
    // The z of setRotation3D replaces the earlier rotation and does not add to it: turned by 90,
    // (10, 0) becomes (0, -10) and, from (5, 6), lands on (5, -4). The table {x = 60} leaves out y
    // and z, which count as 0, and the top at 10 is seen at 10 × cos 60 = 5.
    EXPECT_EQ(support::runLua(R"(
        local node = eng.Node:create()
        node:setContentSize(10, 10)
        node:setPosition(5, 6)
        node:setRotation(90)
        node:setRotation3D({x = 0, y = 0, z = 90})
        node:setColor({r = 1, g = 2, b = 3})
        node:setName("n")
        local parent = eng.Node:create()
        parent:addChild(node)
        local corner = node:convertToWorldSpace({x = 10, y = 0})
        local tilt = eng.Node:create()
        tilt:setContentSize(10, 10)
        tilt:setRotation3D({x = 60})
        local top = tilt:convertToWorldSpace({x = 0, y = 10})
        return string.format("%g %g %d %s %d %g %g", corner.x, corner.y, node:getColor().b,
                             tostring(parent:getChildByName("n") == node), node:getRotation(),
                             tilt:getRotation3D().x, top.y)
    )"),
              "5 -4 3 true 90 60 5");
}

} // namespace
