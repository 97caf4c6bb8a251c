#pragma once

#include "ui/core/qz_box.h"

// A box that lays its children out from its top down, and places them horizontally by its vAlign: Top
// puts each child's left edge at padding.x, Center centres it, Bottom puts its right edge at the width
// less padding.x. Main thread.
class QZVBox : public QZBox {
public:
    // Autoreleased; null if it cannot be made.
    static QZVBox* create(QZHAlignmentType hAlign, QZVAlignmentType vAlign, float gap,
                          const eng::Point& padding);
    static QZVBox* createWithVector(const std::vector<eng::Node*>& nodes, QZHAlignmentType hAlign,
                                    QZVAlignmentType vAlign, float gap, const eng::Point& padding);

    // The heights and the gaps between them, by the widest; zero without children. With block lines on,
    // a child less than 0.001 high counts as high as the child before it (0 for the first) and is given
    // a blank node that high (none when that is 0), so that an empty row of text takes the height of the
    // row above it. A child that a blank node does not make higher is given another one at each later
    // calculation.
    void calculateSize() override;
    void updateLayoutX() override;
    void updateLayoutY() override;

    bool getNeedBlockLine() const { return _needBlockLine; }
    // Marks nothing.
    void setNeedBlockLine(bool needBlockLine) { _needBlockLine = needBlockLine; }

protected:
    bool runsAlongX() const override { return false; }

private:
    bool _needBlockLine = false;
};
