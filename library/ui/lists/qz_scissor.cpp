/*
 * Clips what a subtree draws by queuing a scissor push, the children's commands and a scissor pop,
 * in that order. Each visit works out the world rectangle afresh from position, scale and parents,
 * then has updateClipRect narrow it. If that call returns false, neither command is queued, so
 * pushes and pops stay paired.
 */
#include "ui/lists/qz_scissor.h"

#include "engine/controls/scroll_view.h"
#include "engine/core/director.h"

#include <cmath>

QZScissor* QZScissor::create(const eng::Size& size) {
    auto scissor = eng::makeRef<QZScissor>();
    return scissor->init(size) ? eng::autoreleased(scissor) : nullptr;
}

bool QZScissor::init(const eng::Size& size) {
    setViewSize(size);
    _backgroundColor = {255, 0, 0, 50};
    clippingOn = true;
    clipRect = {};
    return true;
}

void QZScissor::setViewSize(const eng::Size& size) {
    _viewSize = size;
    setContentSize(size);
}

eng::Rect QZScissor::getViewRect() const {
    // In the parent's space, scaled as the children are; then through the parents' scales to the world.
    const eng::Point position = getPosition();
    // With position (100, 50), a 40 by 20 view, scale 2 and fixed point (0.5, 0.5), the size is 80
    // by 40 and the local origin is (60, 30).
    const eng::Size size{_viewSize.width * getScaleX(), _viewSize.height * getScaleY()};
    const eng::Rect local{{position.x - size.width * _fixedPoint.x, position.y - size.height * _fixedPoint.y},
                          size};
    const eng::Node* parent = getParent();
    return (parent ? parent->getNodeToWorldTransform() : eng::AffineTransform::identity()).apply(local);
}

eng::ScrollView* QZScissor::isInScrollView(eng::Node* node) {
    for (; node; node = node->getParent()) {
        if (auto* view = dynamic_cast<eng::ScrollView*>(node)) {
            return view;
        }
    }
    return nullptr;
}

void QZScissor::visit(eng::Renderer& renderer, const eng::AffineTransform& parentTransform,
                      bool parentChanged) {
    if (!isVisible()) {
        return;
    }
    if (!updateClipRect(getViewRect(), getParent())) {
        return;
    }
    // Whole points, rounded up; the renderer takes them to pixels, so the content scale factor is its.
    _scissorPush.rect = {{std::ceil(clipRect.origin.x), std::ceil(clipRect.origin.y)},
                         {std::ceil(clipRect.size.width), std::ceil(clipRect.size.height)}};
    // Both commands take the node's global order on each visit, so a later change of it reaches
    // the pair together.
    _scissorPush.globalZOrder = _scissorPop.globalZOrder = getGlobalZOrder();
    renderer.addCommand(&_scissorPush, {this});
    Node::visit(renderer, parentTransform, parentChanged);
    renderer.addCommand(&_scissorPop, {this});
}

void QZScissor::visit() {
    eng::Node* parent = getParent();
    // Passing true treats the parent transform as changed, since this call does not know what the
    // last visit used.
    visit(*eng::Director::getInstance()->getRenderer(),
          parent ? parent->getNodeToWorldTransform() : eng::AffineTransform::identity(), true);
}
