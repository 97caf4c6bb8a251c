/*
 * Exercises a scroll view through dispatched touches, direct calls to its touch methods, scripts
 * and drawing. The content offset is where the container stands relative to the view, so it is
 * zero or negative at rest and goes down as later content comes into view. Slides advance with the
 * scheduler, which the fixture steps by hand, so the results do not depend on real time. A
 * delegate counts the scroll and zoom reports. The drawing test uses a fixture of its own and
 * reads pixels back.
 */
#include "engine/controls/scroll_view.h"

#include "engine/core/scheduler.h"
#include "engine/input/touch.h"
#include "engine/scene/color_node.h"
#include "engine/scene/scene.h"
#include "tests/host/engine/scene/scene_drawing.h"
#include "tests/support/lua_run.h"
#include "tests/support/touch_scene.h"

#include <gtest/gtest.h>

#include <chrono>

namespace {

using eng::Point;
using eng::ScrollView;
using support::runLua;

class Reports : public eng::ScrollViewDelegate {
public:
    void scrollViewDidScroll(ScrollView*) override { ++scrolls; }
    void scrollViewDidZoom(ScrollView*) override { ++zooms; }
    int scrolls = 0;
    int zooms = 0;
};

class ScrollViews : public support::TouchScene {
protected:
    // A view of 100x100 at the origin of the running scene onto content of 300x300.
    void SetUp() override {
        TouchScene::SetUp();
        view = ScrollView::create({100, 100});
        view->setContentSize({300, 300});
        // The view is given the address of a fixture member, which is why TearDown clears the
        // delegate before the fixture goes away.
        view->setDelegate(&reports);
        director->getRunningScene()->addChild(view.get());
    }
    void TearDown() override {
        view->setDelegate(nullptr);
        view->removeFromParent();
        TouchScene::TearDown();
    }
    // The default step of 0.016 seconds is about one frame at 60 frames a second. Passing a longer
    // step covers a known part of a slide in one update.
    static void frames(int count, float seconds = 0.016F) {
        for (int frame = 0; frame < count; ++frame) {
            eng::Scheduler::getInstance()->update(
                std::chrono::duration_cast<eng::Scheduler::Duration>(std::chrono::duration<float>(seconds)));
        }
    }
    void settle() {
        // The limit of 1000 frames, 16 seconds of scheduler time, turns a slide that never ends
        // into a failure instead of a hang.
        for (int frame = 0; frame < 1000 && view->isScrolling(); ++frame) {
            frames(1);
        }
        ASSERT_FALSE(view->isScrolling());
    }
    // Presses at the first point, moves through the others and lifts at the last, so the lift adds
    // no movement. It needs at least one point, and no frame passes between the touches.
    static void drag(std::initializer_list<Point> points) {
        auto point = points.begin();
        touch(&GLView::handleTouchesBegin, 0, point->x, point->y);
        for (++point; point != points.end(); ++point) {
            touch(&GLView::handleTouchesMove, 0, point->x, point->y);
        }
        touch(&GLView::handleTouchesEnd, 0, std::prev(points.end())->x, std::prev(points.end())->y);
    }

    eng::RefPtr<ScrollView> view;
    Reports reports;
};

TEST_F(ScrollViews, OffsetsRunFromTheViewMinusTheContentToZeroAndEachIsReported) {
    // On each axis the view's 100 minus the content's 300 gives -200.
    EXPECT_EQ(view->minContainerOffset(), (Point{-200, -200}));
    EXPECT_EQ(view->maxContainerOffset(), (Point{0, 0}));
    view->setContentOffset({-50, -20});
    view->setContentOffset({-50, -20});
    EXPECT_EQ(view->getContentOffset(), (Point{-50, -20}));
    // Setting the same offset a second time is reported as well.
    EXPECT_EQ(reports.scrolls, 2);
    view->setBounceable(false);
    view->setContentOffset({50, -500});
    // Without bounce each axis is limited separately: 50 comes down to 0 and -500 comes up to
    // -200.
    EXPECT_EQ(view->getContentOffset(), (Point{0, -200}));
    // Content smaller than the view rests at the maximum.
    view->setContentSize({50, 50});
    // Here the view minus the content is +50, above the maximum of 0, so the maximum wins on both
    // axes.
    view->setContentOffset({-10, 10});
    EXPECT_EQ(view->getContentOffset(), (Point{0, 0}));
    view->setZoomScale(10);
    // The requested scale of 10 is cut to the upper limit of 2, and reported once.
    EXPECT_EQ(view->getZoomScale(), 2);
    EXPECT_EQ(reports.zooms, 1);
}

TEST_F(ScrollViews, ADragMovesAlongTheDirectionThenSlidesOnAndStaysWithinTheLimits) {
    view->setDirection(ScrollView::Direction::Vertical);
    drag({{50, 90}, {60, 70}, {70, 50}});
    // The finger went 20 right and 40 down. With a vertical direction the sideways part is
    // dropped.
    EXPECT_EQ(view->getContentOffset(), (Point{0, -40}));
    ASSERT_TRUE(view->isScrolling());
    settle();
    const Point slid = view->getContentOffset();
    // The slide carries the content at least 20 beyond the -40 where the finger left it, and the
    // limit of -200 still holds.
    EXPECT_LT(slid.y, -60);
    EXPECT_GE(slid.y, -200);
    EXPECT_EQ(slid.x, 0);

    // Past the maximum only by the inset ratio of the view, then back once released.
    view->setContentOffset({0, 0});
    touch(&GLView::handleTouchesBegin, 0, 50, 10);
    touch(&GLView::handleTouchesMove, 0, 50, 90);
    // The finger moved up by 80, but the offset stops at 20, a fifth of the view's height of 100.
    EXPECT_EQ(view->getContentOffset(), (Point{0, 20}));
    touch(&GLView::handleTouchesEnd, 0, 50, 90);
    settle();
    EXPECT_EQ(view->getContentOffset(), (Point{0, 0}));

    // Without bounce the last move slides on to the limit and stops there.
    view->setBounceable(false);
    view->setDirection(ScrollView::Direction::Both);
    drag({{90, 90}, {10, 90}, {10, 10}});
    EXPECT_EQ(view->getContentOffset(), (Point{-80, -80}));
    settle();
    // The last move was purely vertical, so x stays at -80 while y slides from -80 to the limit.
    EXPECT_EQ(view->getContentOffset(), (Point{-80, -200}));
}

TEST_F(ScrollViews, TouchesHandedOverByCodeAreTrackedAsItsOwnAndStrayOnesIgnored) {
    const auto own = eng::makeRef<eng::Touch>(7);
    const auto stray = eng::makeRef<eng::Touch>(8);
    own->setStartLocation({50, 50});
    stray->setStartLocation({50, 50});
    own->moveTo({40, 50});
    // These two calls come without an accepted press, so they must neither move the content nor
    // report.
    view->onTouchMoved(own.get(), nullptr); // no press yet
    view->onTouchEnded(own.get(), nullptr);
    EXPECT_EQ(reports.scrolls, 0);

    // Putting the start back to (50, 50) undoes the earlier move, so later movement is measured
    // from there.
    own->setStartLocation({50, 50});
    ASSERT_TRUE(view->onTouchBegan(own.get(), nullptr));
    // A touch already held is refused when it is offered again.
    EXPECT_FALSE(view->onTouchBegan(own.get(), nullptr));
    // A second touch is held and counted, and moves nothing.
    EXPECT_TRUE(view->onTouchBegan(stray.get(), nullptr));
    EXPECT_FALSE(view->onTouchBegan(stray.get(), nullptr));
    EXPECT_EQ(view->getTouchCount(), 2);
    stray->moveTo({0, 0});
    view->onTouchMoved(stray.get(), nullptr);
    EXPECT_EQ(reports.scrolls, 0);
    view->onTouchEnded(stray.get(), nullptr);
    // The touch has already ended, so cancelling it must not lower the count again: it goes from 2
    // to 1 and stays there.
    view->onTouchCancelled(stray.get(), nullptr);
    EXPECT_EQ(view->getTouchCount(), 1);
    EXPECT_TRUE(view->isDragging());
    own->moveTo({30, 45});
    view->onTouchMoved(own.get(), nullptr);
    // From (50, 50) to (30, 45) is a move of (-20, -5). The second touch's move to (0, 0) has left
    // no trace in the offset.
    EXPECT_EQ(view->getContentOffset(), (Point{-20, -5}));
    EXPECT_TRUE(view->onTouchBegan(stray.get(), nullptr));
    view->onTouchEnded(own.get(), nullptr);
    // Lifting the first touch ends the drag, and the second does not take it over.
    EXPECT_FALSE(view->isDragging());
    EXPECT_EQ(view->getTouchCount(), 1); // the second is held until it ends
    view->onTouchEnded(stray.get(), nullptr);
    EXPECT_EQ(view->getTouchCount(), 0);

    // A touch outside the view is not taken.
    const auto outside = eng::makeRef<eng::Touch>(9);
    outside->setStartLocation({150, 50});
    EXPECT_FALSE(view->onTouchBegan(outside.get(), nullptr));
}

TEST_F(ScrollViews, AnAnimatedOffsetSlidesThereReportingEachStep) {
    view->setContentOffsetInDuration({-100, -50}, 0.5F);
    // Starting the slide moves nothing by itself. The first step comes with the next scheduler
    // update.
    EXPECT_EQ(view->getContentOffset(), (Point{0, 0}));
    frames(1, 0.25F);
    // After 0.25 of 0.5 seconds the offset is exactly halfway, so the slide runs at a constant
    // speed.
    EXPECT_EQ(view->getContentOffset(), (Point{-50, -25}));
    frames(1, 0.25F);
    EXPECT_EQ(view->getContentOffset(), (Point{-100, -50}));
    EXPECT_FALSE(view->isScrolling());
    EXPECT_EQ(reports.scrolls, 2);
    view->setContentOffset({-10, -10}, true);
    // Stopped before a frame has passed, the slide leaves the offset where it was, and the five
    // frames after it show that nothing is still scheduled.
    view->stopScrolling();
    frames(5);
    EXPECT_EQ(view->getContentOffset(), (Point{-100, -50}));
}

TEST_F(ScrollViews, OnlyTheVisibleRectangleContainsPoints) {
    view->setPosition(20, 20);
    auto* item = eng::Node::create();
    view->getContainer()->addChild(item);
    EXPECT_TRUE(item->clippingParentContainPoint({60, 60}));
    // At (20, 20) the view covers 20 to 120 on both axes. The far corner still counts as inside,
    // while 121 and 10 do not.
    EXPECT_TRUE(item->clippingParentContainPoint({120, 120}));
    EXPECT_FALSE(item->clippingParentContainPoint({121, 60}));
    EXPECT_FALSE(item->clippingParentContainPoint({10, 60}));
}

TEST_F(ScrollViews, ListsRaiseTheirContentToTheViewAndTestTouchesAndNodesAgainstIt) {
    view->setPosition(20, 20);
    view->setListContentSize({50, 400});
    // The width of 50 is raised to the view's 100. The height of 400 already exceeds the view and
    // is kept.
    EXPECT_EQ(view->getContainer()->getContentSize(), (eng::Size{100, 400}));
    // The bounce limits follow: past the minimum by the inset ratio of the view, no further.
    view->setDirection(ScrollView::Direction::Vertical);
    view->setContentOffset({0, -300});
    touch(&GLView::handleTouchesBegin, 0, 50, 30);
    touch(&GLView::handleTouchesMove, 0, 50, 110);
    // The minimum is now 100 - 400 = -300, and the finger's move of 80 up takes the offset from
    // there to -220.
    EXPECT_EQ(view->getContentOffset(), (Point{0, -220}));
    touch(&GLView::handleTouchesMove, 0, 50, 10);
    // Moving 100 down lands on -320, which is 20 past the minimum and as far as the bounce lets it
    // go. The scroll distance reports this last move, and letting go brings the offset back to
    // -300.
    EXPECT_EQ(view->getContentOffset(), (Point{0, -320}));
    EXPECT_EQ(view->getScrollDistance(), (Point{0, -100}));
    touch(&GLView::handleTouchesEnd, 0, 50, 10);
    settle();
    EXPECT_EQ(view->getContentOffset(), (Point{0, -300}));

    const auto inside = eng::makeRef<eng::Touch>(1);
    // The view's lower right corner, which counts as inside.
    inside->setStartLocation({120, 20});
    const auto outside = eng::makeRef<eng::Touch>(2);
    outside->setStartLocation({121, 60});
    EXPECT_TRUE(view->isTouchInside(inside.get()));
    EXPECT_FALSE(view->isTouchInside(outside.get()));
    EXPECT_FALSE(view->isTouchInside(nullptr));

    // The view shows container points (0, 300) to (100, 400); a node touching it only at an edge is not in
    // view.
    auto* cell = eng::Node::create();
    cell->setContentSize({40, 40});
    view->getContainer()->addChild(cell);
    // The cell is 40 x 40. At (30, 270) it reaches up to 310 and overlaps the view, at (0, 260) it
    // ends exactly at 300, and at (100, 320) it starts on the right edge. At (-39, 399) a single
    // unit square is in view, and that is enough.
    const struct {
        Point position;
        bool visible;
    } cases[] = {
        {{0, 300}, true}, {{30, 270}, true}, {{0, 260}, false}, {{100, 320}, false}, {{-39, 399}, true}};
    for (const auto& one : cases) {
        cell->setPosition(one.position);
        EXPECT_EQ(view->isNodeVisible(cell), one.visible) << one.position.x << ", " << one.position.y;
    }
    EXPECT_FALSE(view->isNodeVisible(nullptr));

    // Stopping the scheduled updates leaves the container where it stands.
    view->setContentOffset({0, -100}, true);
    frames(2);
    view->stoppedScrollSchedule();
    EXPECT_FALSE(view->isScrolling());
}

TEST_F(ScrollViews, ScriptsMakeAndMoveOne) {
    // The minimum x is 100 - 400 = -300. The second view is made with new() and given no size, and
    // an animated offset on it must not break the script.
    EXPECT_EQ(runLua(R"(
        local view = eng.ScrollView:create({width = 100, height = 50})
        view:setContentSize({width = 400, height = 50})
        view:setDirection(0)
        view:setContentOffset({x = -30, y = 0})
        local bare = eng.ScrollView:new()
        bare:setContentOffset({x = 1, y = 1}, true)
        local min = view:minContainerOffset()
        return min.x .. ' ' .. view:getContentOffset().x .. ' ' .. view:getDirection())"),
              "-300 -30 0");
}

// Counts its visits.
class Counted : public eng::ColorNode {
public:
    void visit(eng::Renderer& renderer, const eng::AffineTransform& parent, bool changed) override {
        ++visits;
        // Passing the visit on keeps the node drawing as usual, so counts and pixels can be
        // checked in the same test.
        ColorNode::visit(renderer, parent, changed);
    }
    int visits = 0;
};

class ScrollViewDrawing : public support::SceneDrawing {};

TEST_F(ScrollViewDrawing, ChildrenAreCutToTheViewAndNotVisitedWhenNothingIsLeft) {
    eng::RefPtr<ScrollView> outer = ScrollView::create({16, 16});
    outer->setPosition(4, 4);
    outer->setContentSize({64, 64});
    auto fill = eng::makeRef<Counted>();
    fill->setContentSize({32, 32});
    fill->setColor({255, 0, 0});
    outer->getContainer()->addChild(fill.get());
    // A view inside the outer one, wholly outside its rectangle.
    eng::RefPtr<ScrollView> inner = ScrollView::create({4, 4});
    // The container adds the outer view's position, so this view starts at (28, 28) on the scene,
    // while the outer one ends at 20.
    inner->setPosition(24, 24);
    auto hidden = eng::makeRef<Counted>();
    hidden->setContentSize({4, 4});
    inner->getContainer()->addChild(hidden.get());
    outer->getContainer()->addChild(inner.get());
    draw({outer.get()});
    EXPECT_EQ(support::readPixel(10, 10), (std::array<int, 4>{255, 0, 0, 255}));
    // The outer view covers pixels 4 to 19. The fill alone would reach to 36, so the empty pixels
    // at (20, 10) and (25, 25) show the cut.
    EXPECT_EQ(support::readPixel(19, 19), (std::array<int, 4>{255, 0, 0, 255}));
    EXPECT_EQ(support::readPixel(2, 2), (std::array<int, 4>{0, 0, 0, 0}));
    EXPECT_EQ(support::readPixel(20, 10), (std::array<int, 4>{0, 0, 0, 0}));
    EXPECT_EQ(support::readPixel(25, 25), (std::array<int, 4>{0, 0, 0, 0}));
    EXPECT_EQ(fill->visits, 1);
    // With no area left after both cuts, the inner view does not visit its content at all.
    EXPECT_EQ(hidden->visits, 0);
    // Scissoring ends with the view: what follows draws anywhere.
    auto after = eng::makeRef<eng::ColorNode>();
    after->setContentSize({32, 32});
    after->setColor({0, 255, 0});
    glClear(GL_COLOR_BUFFER_BIT);
    draw({outer.get(), after.get()});
    // The pixel at (30, 30) lies outside the outer view, so a scissor left on from it would keep
    // this one from turning green.
    EXPECT_EQ(support::readPixel(30, 30), (std::array<int, 4>{0, 255, 0, 255}));
}

} // namespace
