#include "engine/render/gl_view.h"

#include "engine/jni/keyboard.h"

#include <algorithm>
#include <cmath>

namespace eng {
namespace {

bool isUsable(float length) {
    return length > 0 && std::isfinite(length);
}

} // namespace

GLView* GLView::getInstance() {
    static GLView instance;
    return &instance;
}

void GLView::setFrameSize(Size pixels) {
    _frameSize = pixels;
    setDesignResolutionSize(pixels, ResolutionPolicy::ExactFit);
}

void GLView::setDesignResolutionSize(Size size, ResolutionPolicy policy) {
    if (!isUsable(size.width) || !isUsable(size.height)) {
        return;
    }
    _designSize = size;
    _scale = {_frameSize.width / size.width, _frameSize.height / size.height};
    if (policy == ResolutionPolicy::NoBorder) {
        _scale.x = _scale.y = std::max(_scale.x, _scale.y);
    } else if (policy == ResolutionPolicy::ShowAll) {
        _scale.x = _scale.y = std::min(_scale.x, _scale.y);
    }
}

Point GLView::toPixels(Point world) const {
    return {_frameSize.width / 2 + (world.x - _designSize.width / 2) * _scale.x,
            _frameSize.height / 2 + (world.y - _designSize.height / 2) * _scale.y};
}

void GLView::setIMEKeyboardState(bool open, const char* text) {
    setKeyboardStateJNI2(open, text);
}

} // namespace eng
