#pragma once

#include "engine/core/director.h"
#include "engine/core/event_dispatcher.h"
#include "engine/core/ref.h"
#include "engine/render/gl_view.h"

#include <gtest/gtest.h>

#include <span>

namespace support {

// A running scene on a frame of 480x320 pixels at one pixel to a point, and fingers put down, moved
// and lifted at world points. The listeners and the fingers go with each test.
class TouchScene : public testing::Test {
protected:
    using GLView = eng::GLView;
    using Phase = void (GLView::*)(std::span<const GLView::TouchPoint>);

    void SetUp() override {
        GLView::getInstance()->setFrameSize({480, 320});
        director->setGLView(GLView::getInstance());
        director->replaceScene(eng::makeRef<eng::Scene>().get());
        director->enterNextScene();
    }
    // Takes the test's nodes off the scene, and what they left to the autorelease pool, first.
    void TearDown() override {
        // A copy: each removal changes the scene's children.
        const eng::Node::Children children = director->getRunningScene()->getChildren();
        for (const auto& child : children) {
            child->removeFromParent();
        }
        eng::drainAutoreleasePool();
        events->removeAllEventListeners();
        // Fingers that a test left down are lifted unheard: the next test starts without any.
        for (int id = 0; id < 16; ++id) {
            touch(&GLView::handleTouchesCancel, id, 0, 0);
        }
    }

    static void touch(Phase phase, int id, float x, float y) {
        const GLView::TouchPoint point{id, {x, 320 - y}};
        (GLView::getInstance()->*phase)({&point, 1});
    }
    static void tap(float x, float y) {
        touch(&GLView::handleTouchesBegin, 0, x, y);
        touch(&GLView::handleTouchesEnd, 0, x, y);
    }

    eng::Director* const director = eng::Director::getInstance();
    eng::EventDispatcher* const events = eng::EventDispatcher::getInstance();
};

} // namespace support
