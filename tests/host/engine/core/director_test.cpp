/*
 * Runs the director's main loop on a real GL context with frames whose width or height does not
 * fit an int, and reads the viewport back from GL. A usable frame follows, to show that drawing
 * recovers.
 */
#include "engine/core/director.h"

#include "engine/render/gl_view.h"
#include "engine/scene/scene.h"
#include "tests/support/gl_context.h"

#include <GLES2/gl2.h>
#include <gtest/gtest.h>

#include <array>

namespace {

constexpr eng::Scheduler::Duration kFrame = std::chrono::milliseconds(16);

// A frame larger than whole pixels reach, as a peer may report one, is drawn into an empty viewport.
TEST(Director, DrawsAFrameTooLargeForPixelsIntoNothing) {
    support::useGLContext();
    eng::Director* director = eng::Director::getInstance();
    eng::GLView* view = eng::GLView::getInstance();
    director->setGLView(view);
    director->startAnimation();
    director->replaceScene(eng::makeRef<eng::Scene>().get());
    director->enterNextScene();
    // Each case has one side too large, above 2147483647, and one usual side, so it is enough for
    // either side of the viewport to be 0.
    for (const eng::Size frame : {eng::Size{3e9F, 320}, eng::Size{480, 4e9F}}) {
        view->setFrameSize(frame);
        director->mainLoop(kFrame);
        std::array<GLint, 4> viewport{};
        glGetIntegerv(GL_VIEWPORT, viewport.data());
        EXPECT_TRUE(viewport[2] == 0 || viewport[3] == 0) << frame.width << " x " << frame.height;
    }
    // The view is shared, so this also leaves it with a usable size for later tests.
    view->setFrameSize({480, 320});
    director->mainLoop(kFrame);
    std::array<GLint, 4> viewport{};
    glGetIntegerv(GL_VIEWPORT, viewport.data());
    EXPECT_EQ(viewport, (std::array<GLint, 4>{0, 0, 480, 320}));
}

} // namespace
