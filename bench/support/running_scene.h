#pragma once

#include "engine/core/director.h"
#include "engine/render/gl_view.h"
#include "engine/scene/scene.h"

namespace bench {

// The design area of the benchmarks that draw or touch, in points and frame pixels alike.
inline constexpr eng::Size kDesign{960, 640};

// A new empty scene running on a frame of the design area.
inline void runningScene() {
    eng::Director* director = eng::Director::getInstance();
    eng::GLView::getInstance()->setFrameSize(kDesign);
    director->setGLView(eng::GLView::getInstance());
    director->replaceScene(eng::makeRef<eng::Scene>().get());
    director->enterNextScene();
}

} // namespace bench
