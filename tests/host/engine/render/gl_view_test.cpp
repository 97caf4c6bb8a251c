/*
 * Feeds raw finger positions to the view and checks the touch events that a listener receives from
 * them. The view turns frame pixels into world points and keeps track of which fingers are down;
 * the dispatcher passes the touches on to the fixture's listener, which writes them to a text log
 * that the tests compare. View and dispatcher are shared instances, so the sizes are set and the
 * listener is added anew for each test.
 */
#include "engine/render/gl_view.h"

#include "engine/core/event_dispatcher.h"

#include <gtest/gtest.h>

namespace {

using eng::GLView;
using eng::Point;

// Frames of 200x100 pixels showing a design area of 100x100 points between two borders.
class GLViewTouches : public testing::Test {
protected:
    void SetUp() override {
        view->setFrameSize({200, 100});
        view->setDesignResolutionSize({100, 100}, GLView::ResolutionPolicy::ShowAll);
        listener->onTouchesBegan = record("b");
        listener->onTouchesMoved = record("m");
        listener->onTouchesEnded = record("e");
        listener->onTouchesCancelled = record("c");
        eng::EventDispatcher::getInstance()->addEventListenerWithFixedPriority(listener.get(), 1);
    }
    // The callbacks capture the fixture, and one test puts in a callback that captures its own
    // locals, so the listener must leave the shared dispatcher before the next test.
    void TearDown() override { eng::EventDispatcher::getInstance()->removeAllEventListeners(); }

    // Each touch as "phase id:x,y", with its start too once it has moved.
    eng::EventListenerTouchAllAtOnce::Phase record(const char* phase) {
        return [this, phase](const std::vector<eng::Touch*>& touches, eng::EventTouch*) {
            for (const eng::Touch* touch : touches) {
                const Point at = touch->getLocation();
                log += std::string(phase) + std::to_string(touch->getId()) + ":" + std::to_string(int(at.x)) +
                       "," + std::to_string(int(at.y)) + " ";
            }
        };
    }

    GLView* const view = GLView::getInstance();
    const eng::RefPtr<eng::EventListenerTouchAllAtOnce> listener =
        eng::makeRef<eng::EventListenerTouchAllAtOnce>();
    std::string log;
};

TEST_F(GLViewTouches, TurnFramePixelsFromTheTopIntoWorldPointsFromTheBottom) {
    // The design area spans pixels 50 to 150 across, at one pixel to a point.
    view->handleTouchesBegin(std::vector<GLView::TouchPoint>{{7, {50, 0}}, {3, {150, 100}}});
    EXPECT_EQ(log, "b7:0,100 b3:100,0 ");
    log.clear();
    view->handleTouchesMove(std::vector<GLView::TouchPoint>{{7, {60, 30}}});
    view->handleTouchesEnd(std::vector<GLView::TouchPoint>{{7, {70, 40}}});
    view->handleTouchesCancel(std::vector<GLView::TouchPoint>{{3, {100, 50}}});
    EXPECT_EQ(log, "m7:10,70 e7:20,60 c3:50,50 ");
    // Half a point must survive the way there and back: x 12.5 is pixel 62.5, and y 80 is pixel
    // 20.
    EXPECT_EQ(view->toWorld(view->toPixels({12.5F, 80})), (Point{12.5F, 80}));
}

TEST_F(GLViewTouches, DropFingersThatAreNotDownOrBeyondTheMost) {
    bool movedFromStart = false;
    listener->onTouchesMoved = [&](const std::vector<eng::Touch*>& touches, eng::EventTouch*) {
        const eng::Touch& touch = *touches.at(0);
        // The finger went down at pixel (100, 50), which is point (50, 50), and moved to pixel
        // (110, 60), which is point (60, 40). Had the second begin at pixel (120, 50) counted,
        // start and previous would be (70, 50).
        movedFromStart = touch.getStartLocation() == Point{50, 50} &&
                         touch.getPreviousLocation() == Point{50, 50} && touch.getDelta() == Point{10, -10};
        log += "m ";
    };
    view->handleTouchesMove(std::vector<GLView::TouchPoint>{{0, {100, 50}}});
    view->handleTouchesEnd(std::vector<GLView::TouchPoint>{{0, {100, 50}}});
    EXPECT_EQ(log, "");

    view->handleTouchesBegin(std::vector<GLView::TouchPoint>{{0, {100, 50}}});
    // Down already.
    view->handleTouchesBegin(std::vector<GLView::TouchPoint>{{0, {120, 50}}});
    view->handleTouchesMove(std::vector<GLView::TouchPoint>{{0, {110, 60}}});
    EXPECT_TRUE(movedFromStart);
    std::vector<GLView::TouchPoint> many;
    for (int id = 1; id <= 12; ++id) {
        many.push_back({id, {100, 50}});
    }
    log.clear();
    // Finger 0 is still down, so 1 to 9 fill the ten places and 10, 11 and 12 are dropped without
    // an event.
    view->handleTouchesBegin(many);
    // Nine more make ten.
    EXPECT_EQ(log, "b1:50,50 b2:50,50 b3:50,50 b4:50,50 b5:50,50 b6:50,50 b7:50,50 b8:50,50 b9:50,50 ");
    log.clear();
    // Finger 12 never got a place, so its end is dropped while finger 0 in the same call is still
    // reported.
    view->handleTouchesEnd(std::vector<GLView::TouchPoint>{{0, {100, 50}}, {12, {100, 50}}});
    EXPECT_EQ(log, "e0:50,50 ");
}

} // namespace
