/*
 * Fills a node's content rectangle with two triangles, keeping the transformed corners between
 * frames.
 */
#include "engine/scene/color_node.h"

namespace eng {

void ColorFill::draw(Node& node, Renderer& renderer, const AffineTransform& transform,
                     bool transformChanged) {
    const Size size = node.getContentSize();
    if (size.width <= 0 || size.height <= 0) {
        return;
    }
    if (transformChanged || _command.points.empty() || size != _drawnSize) {
        const Point corners[] = {transform.apply(Point{0, 0}), transform.apply(Point{size.width, 0}),
                                 transform.apply(Point{0, size.height}),
                                 transform.apply(Point{size.width, size.height})};
        // The triangles are corners 0, 1, 2 and 3, 2, 1, sharing the diagonal from lower right to
        // upper left.
        _command.points.assign({corners[0], corners[1], corners[2], corners[3], corners[2], corners[1]});
        _drawnSize = size;
    }
    // Refreshed on each draw, as colour, opacity and order can change while the corners stay
    // valid.
    const Color3B color = node.getDisplayedColor();
    _command.color = {color.r, color.g, color.b, node.getDisplayedOpacity()};
    _command.globalZOrder = node.getGlobalZOrder();
    renderer.addCommand(&_command, {&node});
}

} // namespace eng
