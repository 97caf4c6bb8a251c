#pragma once

#include "ui/core/qz_check_box.h"

// An option of a radio-button group: a link label beside an unselected and a selected box, with a check
// mark over the box, and where the group puts it. It is what the group's wrapper button shows; its
// label takes no touch of its own. Main thread.
class QZRadioButton : public CheckBoxNode {
public:
    // Null without one of the two boxes.
    static QZRadioButton* create(QZLinkLabel* label, eng::Sprite* boxNormal, eng::Sprite* boxSelected,
                                 eng::Sprite* clickSprite, float gap, bool boxFirst,
                                 const eng::Point& position);
    // Stores and adds the parts, in place of any earlier ones, lays them out and shows them unselected.
    // False without one of the two boxes.
    bool init(QZLinkLabel* label, eng::Sprite* boxNormal, eng::Sprite* boxSelected, eng::Sprite* clickSprite,
              float gap, bool boxFirst, const eng::Point& position);
    // The label's width, the gap and the box's width across, the box's height up: the box first, at the
    // left, or after the label.
    void setLayout(float gap, bool boxFirst);

    // The node's own, as a plain node's: unlike a check box's, the parts keep theirs.
    void setOpacity(std::uint8_t opacity) override { eng::Node::setOpacity(opacity); }

    eng::Point getRadioBtnPosition() const { return _position; }
    void setRadioBtnPosition(const eng::Point& position) { _position = position; }

private:
    eng::Point _position;
};
