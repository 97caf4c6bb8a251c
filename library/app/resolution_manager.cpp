/*
 * Derives the height of a virtual screen from a given width and the shape of the real one, sets
 * both as the design resolution and keeps the centre and edges.
 */
#include "app/resolution_manager.h"

#include "engine-patches/error_log.h"
#include "engine/core/director.h"

#include <cmath>

ResolutionManager* ResolutionManager::getInstance() {
    static eng::Singleton<ResolutionManager> instance;
    return instance.get();
}

void ResolutionManager::setVirtualScreenWidth(float width) {
    const eng::Director* director = eng::Director::getInstance();
    const eng::Size pixels = director->getScreenSizeInPixels();
    // With 1920 x 1080 pixels, a width of 960 gives 1080 / 2 = 540, and below a top of 539.
    const float height = pixels.height / (pixels.width / width);
    // Also turns away zero, infinity and NaN.
    if (!std::isnormal(height) || height < 0) {
        return;
    }
    _size = {width, height};
    director->getGLView()->setDesignResolutionSize(_size, eng::GLView::ResolutionPolicy::NoBorder);
    LogE("Virtual width: %0.2f, Virtual height: %0.2f", width, height);

    const eng::Size window = director->getWinSize();
    _center = {window.width * 0.5F, window.height * 0.5F};
    _top = height - 1;
    _right = width - 1;
    LogE("center x: %0.2f, center y: %0.2f", _center.x, _center.y);
    LogE("top: %0.2f, right: %0.2f, bottom: %0.2f, left: %0.2f", _top, _right, getBottom(), getLeft());
}
