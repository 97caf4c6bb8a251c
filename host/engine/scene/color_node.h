#pragma once

#include "engine/core/export.h"
#include "engine/render/renderer.h"
#include "engine/scene/node.h"

namespace eng {

// Draws a node's content filled with its displayed colour and opacity, working the corners out again
// only when the transform or the size has changed. Main thread.
class ENG_EXPORT ColorFill {
public:
    void draw(Node& node, Renderer& renderer, const AffineTransform& transform, bool transformChanged);

private:
    PrimitiveCommand _command;
    Size _drawnSize;
};

// Fills its content with its displayed colour and opacity. Main thread.
class ENG_EXPORT ColorNode : public Node {
public:
    static ColorNode* create() { return autoreleased(makeRef<ColorNode>()); }

    void draw(Renderer& renderer, const AffineTransform& transform, bool transformChanged) override {
        _fill.draw(*this, renderer, transform, transformChanged);
    }

private:
    ColorFill _fill;
};

} // namespace eng
