#pragma once

#include "engine/core/export.h"
#include "engine/render/renderer.h"
#include "engine/scene/node.h"

namespace eng {

// Fills its content with its displayed colour and opacity. Main thread.
class ENG_EXPORT ColorNode : public Node {
public:
    static ColorNode* create() { return autoreleased(makeRef<ColorNode>()); }

    void draw(Renderer& renderer, const AffineTransform& transform, bool transformChanged) override;

private:
    PrimitiveCommand _command;
    Size _drawnSize;
};

} // namespace eng
