#include "engine/scene/color_node.h"

namespace eng {

void ColorNode::draw(Renderer& renderer, const AffineTransform& transform, bool transformChanged) {
    const Size size = getContentSize();
    if (size.width <= 0 || size.height <= 0) {
        return;
    }
    if (transformChanged || _command.points.empty() || size != _drawnSize) {
        const Point corners[] = {transform.apply(Point{0, 0}), transform.apply(Point{size.width, 0}),
                                 transform.apply(Point{0, size.height}),
                                 transform.apply(Point{size.width, size.height})};
        _command.points.assign({corners[0], corners[1], corners[2], corners[3], corners[2], corners[1]});
        _drawnSize = size;
    }
    const Color3B color = getDisplayedColor();
    _command.color = {color.r, color.g, color.b, getDisplayedOpacity()};
    _command.globalZOrder = getGlobalZOrder();
    renderer.addCommand(&_command);
}

} // namespace eng
