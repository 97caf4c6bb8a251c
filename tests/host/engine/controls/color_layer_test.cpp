/*
 * Checks a colour layer by the size, colour and opacity it reports, and by pixels read back from
 * the GL framebuffer after it is drawn.
 */
#include "engine/controls/color_layer.h"

#include "engine/core/director.h"
#include "engine/render/gl_view.h"
#include "tests/host/engine/scene/scene_drawing.h"

#include <gtest/gtest.h>

#include <array>

namespace {

class ColorLayer : public support::SceneDrawing {
protected:
    static std::array<GLubyte, 4> pixel(int x, int y) {
        std::array<GLubyte, 4> rgba{};
        glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
        return rgba;
    }
};

TEST_F(ColorLayer, FillsItsContentWithItsColourAndOpacity) {
    eng::GLView::getInstance()->setFrameSize({480, 320});
    eng::Director::getInstance()->setGLView(eng::GLView::getInstance());
    // Created without a size, the layer reports the 480 x 320 frame, so the frame size and the
    // director's view are set first.
    const eng::RefPtr<eng::ColorLayer> whole = eng::ColorLayer::create({10, 20, 30, 40});
    EXPECT_EQ(whole->getContentSize(), (eng::Size{480, 320}));
    EXPECT_EQ(whole->getOpacity(), 40);
    EXPECT_EQ(whole->getColor(), (eng::Color3B{10, 20, 30}));
    EXPECT_FALSE(whole->isTouchEnabled());

    const eng::RefPtr<eng::ColorLayer> part = eng::ColorLayer::create({255, 0, 0, 255}, 16, 32);
    draw({part.get()});
    EXPECT_EQ(pixel(4, 4), (std::array<GLubyte, 4>{255, 0, 0, 255}));
    // Column 24 lies past the 16-wide layer and still holds the transparent clear colour.
    EXPECT_EQ(pixel(24, 4), (std::array<GLubyte, 4>{0, 0, 0, 0}));
    // Moved and grown, it draws there.
    part->setPosition(16, 0);
    part->setContentSize({8, 32});
    glClear(GL_COLOR_BUFFER_BIT);
    draw({part.get()});
    // The layer now spans x 16 to 24, so column 4 is empty, 20 is red and 28 is empty.
    EXPECT_EQ(pixel(4, 4)[0], 0);
    EXPECT_EQ(pixel(20, 4)[0], 255);
    EXPECT_EQ(pixel(28, 4)[0], 0);
}

} // namespace
