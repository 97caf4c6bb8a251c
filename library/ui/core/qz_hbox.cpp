/*
 * Measures a row of children and places them. calculateSize sets the content size, and
 * updateLayoutY reads the height from it, so it has to run after it. The passes work with
 * scaledSize, so a child's scale counts, and turn a child's edge into a position through its
 * anchor.
 */
#include "ui/core/qz_hbox.h"

#include <algorithm>

QZHBox* QZHBox::create(QZHAlignmentType hAlign, QZVAlignmentType vAlign, float gap,
                       const eng::Point& padding) {
    return make<QZHBox>({}, hAlign, vAlign, gap, padding);
}

QZHBox* QZHBox::createWithVector(const std::vector<eng::Node*>& nodes, QZHAlignmentType hAlign,
                                 QZVAlignmentType vAlign, float gap, const eng::Point& padding) {
    return make<QZHBox>(nodes, hAlign, vAlign, gap, padding);
}

void QZHBox::calculateSize() {
    const Children& children = getChildren();
    if (children.empty()) {
        setContentSize({});
        return;
    }
    // The early return above keeps the unsigned size() - 1 from wrapping around at zero.
    float width = getGap() * static_cast<float>(children.size() - 1);
    float height = -1;
    for (const eng::RefPtr<eng::Node>& child : children) {
        const eng::Size size = scaledSize(*child);
        width += size.width;
        height = std::max(height, size.height);
    }
    setContentSize({width, height});
}

void QZHBox::updateLayoutX() {
    float left = 0;
    for (const eng::RefPtr<eng::Node>& child : getChildren()) {
        const float width = scaledSize(*child).width;
        // Widths of 20 and 30, a gap of 5 and anchors of 0.5 give X 10 and 40, in a box 55 wide.
        child->setPositionX(left + child->getAnchorPoint().x * width);
        left += width + getGap();
    }
}

void QZHBox::updateLayoutY() {
    const float height = getContentSize().height;
    const float inset = getPadding().y;
    float y = 0;
    for (const eng::RefPtr<eng::Node>& child : getChildren()) {
        const float childHeight = scaledSize(*child).height;
        const float anchor = child->getAnchorPoint().y;
        // For a height of 50, an inset of 4 and a child 20 high with anchor 0.5, Left gives 36,
        // Center 25 and Right 14.
        switch (getHAlign()) {
        case QZHAlignmentLeft:
            y = height - inset + (anchor - 1) * childHeight;
            break;
        case QZHAlignmentCenter:
            y = height * 0.5F + childHeight * (anchor - 0.5F);
            break;
        case QZHAlignmentRight:
            y = inset + anchor * childHeight;
            break;
        }
        child->setPositionY(y);
    }
}
