/*
 * Stacks its children in a column, the first at the top. `calculateSize` makes the box as wide as
 * its widest child and as high as the rows with the gaps between them. `updateLayoutX` and
 * `updateLayoutY` place the children from that size, so it has to be up to date before they run.
 */
#include "ui/core/qz_vbox.h"

#include <algorithm>

namespace {

// Below it, a child counts as an empty line.
constexpr float kEmptyLine = 0.001F;

} // namespace

QZVBox* QZVBox::create(QZHAlignmentType hAlign, QZVAlignmentType vAlign, float gap,
                       const eng::Point& padding) {
    return make<QZVBox>({}, hAlign, vAlign, gap, padding);
}

QZVBox* QZVBox::createWithVector(const std::vector<eng::Node*>& nodes, QZHAlignmentType hAlign,
                                 QZVAlignmentType vAlign, float gap, const eng::Point& padding) {
    return make<QZVBox>(nodes, hAlign, vAlign, gap, padding);
}

void QZVBox::calculateSize() {
    // A blank node added below may run a child's own layout, but leaves this list as it is.
    const Children children = getChildren();
    if (children.empty()) {
        setContentSize({});
        return;
    }
    float width = -1;
    float height = getGap() * static_cast<float>(children.size() - 1);
    float above = 0;
    for (const eng::RefPtr<eng::Node>& child : children) {
        float counted = child->getContentSize().height;
        if (_needBlockLine && counted < kEmptyLine) {
            // An empty row counts as high as the child before it, or 0 when it comes first.
            // Heights 20, 0 and 30 at scale 1 with gap 5 make 10 + 20 + 20 + 30 = 80.
            counted = above;
            // Also of no height: a row that stays empty takes one more at each calculation.
            eng::Node* blank = eng::Node::create();
            blank->setContentSize({0, counted});
            child->addChild(blank);
        }
        width = std::max(width, scaledSize(*child).width);
        height += counted * child->getScaleY();
        above = child->getContentSize().height;
    }
    setContentSize({width, height});
}

void QZVBox::updateLayoutX() {
    const float width = getContentSize().width;
    const float inset = getPadding().x;
    float x = 0;
    for (const eng::RefPtr<eng::Node>& child : getChildren()) {
        const float childWidth = scaledSize(*child).width;
        const float anchor = child->getAnchorPoint().x;
        // The vertical alignment is used across the column: top means left, bottom means right. In
        // a width of 100 with inset 10, a child 40 wide with anchor 0.5 goes to x 30, 50 or 70.
        // Centring ignores the inset.
        switch (getVAlign()) {
        case QZVAlignmentTop:
            x = inset + anchor * childWidth;
            break;
        case QZVAlignmentCenter:
            x = width * 0.5F + childWidth * (anchor - 0.5F);
            break;
        case QZVAlignmentBottom:
            x = width - inset + (anchor - 1) * childWidth;
            break;
        }
        child->setPositionX(x);
    }
}

void QZVBox::updateLayoutY() {
    float top = getContentSize().height;
    for (const eng::RefPtr<eng::Node>& child : getChildren()) {
        const float height = scaledSize(*child).height;
        // `top` is the upper edge of the current row. With box height 55, gap 5, anchors 0.5 and
        // heights 20 and 30, the children go to y 45 and 15, and the second ends at 0.
        child->setPositionY(top - (1 - child->getAnchorPoint().y) * height);
        top -= height + getGap();
    }
}
