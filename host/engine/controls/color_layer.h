#pragma once

#include "engine/controls/layer.h"
#include "engine/core/color.h"
#include "engine/scene/color_node.h"

namespace eng {

// A layer that fills its content with its displayed colour and opacity: a screen's dark veil, say. Its
// position is that of its lower left corner. Main thread.
class ENG_EXPORT ColorLayer : public Layer {
public:
    // The window's size.
    static ColorLayer* create(const Color4B& color);
    static ColorLayer* create(const Color4B& color, float width, float height);
    // The layer's initialisation, then the colour and the opacity, and the size.
    bool initWithColor(const Color4B& color, float width, float height);
    bool initWithColor(const Color4B& color);

    void draw(Renderer& renderer, const AffineTransform& transform, bool transformChanged) override {
        _fill.draw(*this, renderer, transform, transformChanged);
    }

private:
    ColorFill _fill;
};

} // namespace eng
