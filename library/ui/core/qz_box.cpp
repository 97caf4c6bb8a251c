#include "ui/core/qz_box.h"

bool QZBox::init(QZHAlignmentType hAlign, QZVAlignmentType vAlign, float gap, const eng::Point& padding) {
    if (!QZUIComponent::init()) {
        return false;
    }
    setUp({}, hAlign, vAlign, gap, padding);
    return true;
}

bool QZBox::initWithVector(const std::vector<eng::Node*>& nodes, QZHAlignmentType hAlign,
                           QZVAlignmentType vAlign, float gap, const eng::Point& padding) {
    QZUIComponent::init();
    setUp(nodes, hAlign, vAlign, gap, padding);
    return true;
}

void QZBox::setUp(const std::vector<eng::Node*>& nodes, QZHAlignmentType hAlign, QZVAlignmentType vAlign,
                  float gap, const eng::Point& padding) {
    for (eng::Node* node : nodes) {
        if (node) {
            addChild(node, node->getLocalZOrder(), node->getTag());
        }
    }
    _hAlign = hAlign;
    _vAlign = vAlign;
    _padding = padding;
    _gap = gap;
    setIgnoreAnchorPointForPosition(false);
    setAnchorPoint({0, 0});
    calculateSize();
}

void QZBox::setPadding(const eng::Point& padding) {
    _layoutXPending = _layoutXPending || padding.x != _padding.x;
    _layoutYPending = _layoutYPending || padding.y != _padding.y;
    _padding = padding;
    calculateSize();
}

void QZBox::setGap(float gap) {
    if (gap == _gap) {
        return;
    }
    markAlong();
    _gap = gap;
    calculateSize();
}

void QZBox::setHAlign(QZHAlignmentType hAlign) {
    if (hAlign != _hAlign) {
        _hAlign = hAlign;
        markAcross();
    }
}

void QZBox::setVAlign(QZVAlignmentType vAlign) {
    if (vAlign != _vAlign) {
        _vAlign = vAlign;
        markAcross();
    }
}

void QZBox::updateLayout() {
    if (_layoutXPending) {
        updateLayoutX();
    }
    if (_layoutYPending) {
        updateLayoutY();
    }
    _layoutXPending = _layoutYPending = false;
}

void QZBox::needsLayout() {
    calculateSize();
    updateLayoutX();
    updateLayoutY();
}

void QZBox::visit(eng::Renderer& renderer, const eng::AffineTransform& parentTransform, bool parentChanged) {
    updateLayout();
    QZUIComponent::visit(renderer, parentTransform, parentChanged);
}

void QZBox::addChild(eng::Node* child, int localZOrder, int tag) {
    _layoutXPending = _layoutYPending = true;
    QZUIComponent::addChild(child, localZOrder, tag);
    calculateSize();
}

void QZBox::addChild(eng::Node* child, int localZOrder) {
    addChild(child, localZOrder, child ? child->getTag() : kNoTag);
}

void QZBox::addChild(eng::Node* child) {
    addChild(child, 0);
}

void QZBox::addChildUnSort(eng::Node* child) {
    QZUIComponent::addChild(child, 0, child ? child->getTag() : kNoTag);
}

void QZBox::removeChild(eng::Node* child, bool withCleanup) {
    markAlong();
    QZUIComponent::removeChild(child, withCleanup);
    calculateSize();
}

void QZBox::removeChildByTag(int tag, bool withCleanup) {
    removeChild(getChildByTag(tag), withCleanup);
}

void QZBox::removeAllChildrenWithCleanup(bool withCleanup) {
    markAlong();
    // Removal may run scripts, through a child's exit, that change the children meanwhile.
    const Children children = getChildren();
    for (const eng::RefPtr<eng::Node>& child : children) {
        QZUIComponent::removeChild(child.get(), withCleanup);
    }
    calculateSize();
}

eng::Size QZBox::scaledSize(const eng::Node& child) {
    const eng::Size size = child.getContentSize();
    return {size.width * child.getScaleX(), size.height * child.getScaleY()};
}
