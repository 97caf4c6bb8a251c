#pragma once

#include "ui/core/qz_ui_component.h"

#include <vector>

// The alignment values of a box. Each box reads the one named for the other direction: the horizontal
// box places its children vertically by its hAlign (Left at the top, Right at the bottom), the vertical
// box horizontally by its vAlign (Top at the left, Bottom at the right). Rich text relies on this. Any
// other value keeps every child at the cross-axis position of the child before it, 0 for the first.
enum QZHAlignmentType : int { QZHAlignmentLeft = 0, QZHAlignmentCenter = 1, QZHAlignmentRight = 2 };
enum QZVAlignmentType : int { QZVAlignmentTop = 0, QZVAlignmentCenter = 1, QZVAlignmentBottom = 2 };

// A component that lays its children out in one line, with a gap between neighbours, and takes their
// size: the sum along its direction, the largest across it. Padding insets the children on the cross
// axis only and adds nothing to the size. Its size follows each insertion and removal at once; the
// positions are placed lazily, for the axes that changes have marked, when the box is next drawn.
// Children count with their content size times their scale, about their own anchor point. Main thread.
class QZBox : public QZUIComponent {
public:
    using QZUIComponent::init;
    // The component's initialisation, then an empty box.
    virtual bool init(QZHAlignmentType hAlign, QZVAlignmentType vAlign, float gap, const eng::Point& padding);
    // The component's initialisation, the nodes (nulls aside) added in their order with their own order and
    // tag, the values stored, the anchor (0, 0) taken for the position, and the size worked out. Always true.
    bool initWithVector(const std::vector<eng::Node*>& nodes, QZHAlignmentType hAlign,
                        QZVAlignmentType vAlign, float gap, const eng::Point& padding);

    virtual eng::Point getPadding() const { return _padding; }
    // Marks each axis whose inset changes, and works the size out again.
    virtual void setPadding(const eng::Point& padding);
    virtual float getGap() const { return _gap; }
    // A new gap marks the axis along the box and works the size out again.
    virtual void setGap(float gap);
    // A new alignment marks the axis across the box, which the alignments place; the size stays.
    virtual QZHAlignmentType getHAlign() const { return _hAlign; }
    virtual void setHAlign(QZHAlignmentType hAlign);
    virtual QZVAlignmentType getVAlign() const { return _vAlign; }
    virtual void setVAlign(QZVAlignmentType vAlign);

    // Places the children along the marked axes, and clears the marks.
    virtual void updateLayout();
    // Sets the content size from the children.
    virtual void calculateSize() = 0;
    virtual void updateLayoutX() = 0;
    virtual void updateLayoutY() = 0;
    // The size and both axes at once, whatever is marked; the marks stay as they are.
    void needsLayout() override;

    // Places the marked axes before the box and its children are drawn.
    void visit(eng::Renderer& renderer, const eng::AffineTransform& parentTransform,
               bool parentChanged) override;

    // Every insertion marks both axes and works the size out again. The one-argument form takes order 0,
    // the two-argument form the child's own tag.
    void addChild(eng::Node* child, int localZOrder, int tag) override;
    void addChild(eng::Node* child, int localZOrder);
    void addChild(eng::Node* child);
    // Order 0 and the child's own tag, and nothing else: the child is neither placed nor counted in the
    // size until the box is next laid out in full (needsLayout) or a later insertion counts it.
    void addChildUnSort(eng::Node* child);
    // Every removal marks the axis along the box and works the size out again.
    void removeChild(eng::Node* child, bool withCleanup = true) override;
    void removeChildByTag(int tag, bool withCleanup = true);
    void removeAllChildrenWithCleanup(bool withCleanup);

protected:
    // An autoreleased box of that kind, holding the nodes when there are any; null if it cannot be made.
    template <class Box>
    static Box* make(const std::vector<eng::Node*>& nodes, QZHAlignmentType hAlign, QZVAlignmentType vAlign,
                     float gap, const eng::Point& padding) {
        auto box = eng::makeRef<Box>();
        const bool made = nodes.empty() ? box->init(hAlign, vAlign, gap, padding)
                                        : box->initWithVector(nodes, hAlign, vAlign, gap, padding);
        return made ? eng::autoreleased(box) : nullptr;
    }
    // Whether the box runs along X, as the horizontal one does.
    virtual bool runsAlongX() const = 0;
    // A child's content size times its scale.
    static eng::Size scaledSize(const eng::Node& child);

private:
    // All of initWithVector but the component's initialisation.
    void setUp(const std::vector<eng::Node*>& nodes, QZHAlignmentType hAlign, QZVAlignmentType vAlign,
               float gap, const eng::Point& padding);
    void markAlong() { (runsAlongX() ? _layoutXPending : _layoutYPending) = true; }
    void markAcross() { (runsAlongX() ? _layoutYPending : _layoutXPending) = true; }

    eng::Point _padding;
    float _gap = 0;
    QZHAlignmentType _hAlign = QZHAlignmentCenter;
    QZVAlignmentType _vAlign = QZVAlignmentCenter;
    bool _layoutXPending = true;
    bool _layoutYPending = true;
};
