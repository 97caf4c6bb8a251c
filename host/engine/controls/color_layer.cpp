/*
 * Sets up a layer from one colour value: its red, green and blue become the node's colour and its
 * alpha the opacity, so {0, 0, 0, 128} gives black at opacity 128.
 */
#include "engine/controls/color_layer.h"

#include "engine/core/director.h"

namespace eng {

ColorLayer* ColorLayer::create(const Color4B& color) {
    auto layer = makeRef<ColorLayer>();
    return layer->initWithColor(color) ? autoreleased(layer) : nullptr;
}

ColorLayer* ColorLayer::create(const Color4B& color, float width, float height) {
    auto layer = makeRef<ColorLayer>();
    return layer->initWithColor(color, width, height) ? autoreleased(layer) : nullptr;
}

bool ColorLayer::initWithColor(const Color4B& color, float width, float height) {
    if (!Layer::init()) {
        return false;
    }
    setColor({color.r, color.g, color.b});
    setOpacity(color.a);
    // Comes after Layer::init(), which sets the window's size and would overwrite this one.
    setContentSize({width, height});
    return true;
}

bool ColorLayer::initWithColor(const Color4B& color) {
    const Size window = Director::getInstance()->getWinSize();
    return initWithColor(color, window.width, window.height);
}

} // namespace eng
