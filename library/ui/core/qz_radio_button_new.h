#pragma once

#include "ui/core/qz_ui_component.h"

namespace eng {
class Sprite;
}

// An option of a grid radio group: a component of a fixed view size that frames a content node, centred,
// with box sprites stretched to that size, and a check mark over them. An inner simple button gives the
// press feedback; the option's own touch, ended inside it, reports the tap to its parent group. Main
// thread.
class QZRadioButtonNew : public QZUIComponent {
public:
    // The tag of the inner button among the option's children.
    static constexpr int kInnerButtonTag = 111111;

    // Null when init fails.
    static QZRadioButtonNew* create(eng::Node* content, const eng::Size& size, eng::Sprite* boxNormal,
                                    eng::Sprite* boxSelected, eng::Sprite* clickSprite);
    // Builds the option in place of any earlier one, shown unselected, touch on, centred on its
    // position; the component's own initialisation is not run. False without one of the two boxes.
    bool init(eng::Node* content, const eng::Size& size, eng::Sprite* boxNormal, eng::Sprite* boxSelected,
              eng::Sprite* clickSprite);
    // Without boxes: false.
    bool init() override { return init(nullptr, {}, nullptr, nullptr, nullptr); }

    // These two only store.
    eng::Node* getContainer() const { return _container.get(); }
    void setContainer(eng::Node* container) { _container = eng::RefPtr<eng::Node>(container); }
    eng::Size getViewSize() const { return _viewSize; }
    void setViewSize(const eng::Size& size) { _viewSize = size; }
    eng::Sprite* getClickBoxNormal() const { return _boxNormal.get(); }
    void setClickBoxNormal(eng::Sprite* box);
    eng::Sprite* getClickBoxSelected() const { return _boxSelected.get(); }
    void setClickBoxSelected(eng::Sprite* box);
    eng::Sprite* getClickSprite() const { return _clickSprite.get(); }
    void setClickSprite(eng::Sprite* sprite);

    // Shows the selected parts or the unselected ones.
    void showSelected(bool selected);
    // The check mark shows, or without one the selected box.
    bool isShowingSelected() const;

    // Also the inner button's.
    void setEnabled(bool enabled) override;
    // Enabled, visible, inside the option and not outside the nearest scroll view's visible part.
    bool onTouchBegan(eng::Touch* touch, eng::EventTouch* event) override;
    // Ended inside the option, a tap for the parent group.
    void onTouchEnded(eng::Touch* touch, eng::EventTouch* event) override;

private:
    eng::RefPtr<eng::Node> _container;
    eng::Size _viewSize;
    eng::RefPtr<eng::Sprite> _boxNormal;
    eng::RefPtr<eng::Sprite> _boxSelected;
    eng::RefPtr<eng::Sprite> _clickSprite;
};
