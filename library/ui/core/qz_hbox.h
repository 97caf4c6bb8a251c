#pragma once

#include "ui/core/qz_box.h"

// A box that lays its children out from left to right, from X = 0, and places them vertically by its
// hAlign: Left puts each child's top at the height less padding.y, Center centres it, Right puts its
// bottom at padding.y. Main thread.
class QZHBox : public QZBox {
public:
    // Autoreleased; null if it cannot be made.
    static QZHBox* create(QZHAlignmentType hAlign, QZVAlignmentType vAlign, float gap,
                          const eng::Point& padding);
    static QZHBox* createWithVector(const std::vector<eng::Node*>& nodes, QZHAlignmentType hAlign,
                                    QZVAlignmentType vAlign, float gap, const eng::Point& padding);

    // The widths and the gaps between them, by the tallest; zero without children.
    void calculateSize() override;
    void updateLayoutX() override;
    void updateLayoutY() override;

protected:
    bool runsAlongX() const override { return true; }
};
