#pragma once

#include "engine/scene/sprite.h"
#include "ui/core/qz_simple_button.h"
#include "ui/core/script_index.h"
#include "ui/text/qz_link_label.h"

// What a check box shows: the unchecked box, the checked box, an optional tick over the box and an
// optional label beside it. Main thread.
class CheckBoxNode : public eng::Node {
public:
    // Null without one of the two boxes.
    static CheckBoxNode* create(QZLinkLabel* label, eng::Sprite* boxNormal, eng::Sprite* boxSelected,
                                eng::Sprite* tick, float gap, bool boxFirst);
    // Stores and adds the parts, the label with its tap handling off, and lays them out.
    bool init(QZLinkLabel* label, eng::Sprite* boxNormal, eng::Sprite* boxSelected, eng::Sprite* tick,
              float gap, bool boxFirst);
    // The box, then the gap, then the label, centred on the box's height, which is the node's.
    void setLayout(float gap, bool boxFirst);
    // Shows the checked or the unchecked parts, and locks the label in the matching state: it takes no
    // touch of its own.
    void showChecked(bool checked);
    bool isShowingChecked() const;

    QZLinkLabel* getLabel() const { return _label.get(); }
    void setLabel(QZLinkLabel* label) { _label = eng::RefPtr<QZLinkLabel>(label); }
    eng::Sprite* getClickBoxNormal() const { return _boxNormal.get(); }
    void setClickBoxNormal(eng::Sprite* box) { _boxNormal = eng::RefPtr<eng::Sprite>(box); }
    eng::Sprite* getClickBoxSelected() const { return _boxSelected.get(); }
    void setClickBoxSelected(eng::Sprite* box) { _boxSelected = eng::RefPtr<eng::Sprite>(box); }
    eng::Sprite* getClickSprite() const { return _tick.get(); }
    void setClickSprite(eng::Sprite* tick) { _tick = eng::RefPtr<eng::Sprite>(tick); }

    // On each part there is; the node's own stays.
    void setOpacity(std::uint8_t opacity) override;

private:
    eng::RefPtr<QZLinkLabel> _label;
    eng::RefPtr<eng::Sprite> _boxNormal;
    eng::RefPtr<eng::Sprite> _boxSelected;
    eng::RefPtr<eng::Sprite> _tick;
};

// A check box: a simple button showing a CheckBoxNode, whose tap toggles the box and calls the change
// handler with {self, itemIndex, isSelected}, the index counted from 1. Main thread.
class QZCheckBox : public QZUIComponent {
public:
    QZCheckBox();
    ~QZCheckBox() override;
    // Null without one of the two boxes. The last argument is not used: the box comes first.
    static QZCheckBox* create(int index, QZLinkLabel* label, eng::Sprite* boxNormal, eng::Sprite* boxSelected,
                              eng::Sprite* tick, float gap, bool boxFirst);
    bool init(int index, QZLinkLabel* label, eng::Sprite* boxNormal, eng::Sprite* boxSelected,
              eng::Sprite* tick, float gap, bool boxFirst);
    bool init() override { return init(0, nullptr, nullptr, nullptr, nullptr, 0, true); }

    QZSimpleButton* getSimpleButton() const { return _simpleButton.get(); }
    void setSimpleButton(QZSimpleButton* button) { _simpleButton = eng::RefPtr<QZSimpleButton>(button); }
    // Counted from 0. The button's tag takes the index only in init.
    int getItemIndex() const { return _itemIndex; }
    void setItemIndex(int index) { _itemIndex = index; }
    // Counted from 1.
    int getItemIndexLua() const { return toScriptIndex(_itemIndex); }
    void setItemIndexLua(int index) { _itemIndex = fromScriptIndex(index); }
    bool getSelected() const { return _selected; }
    eng::Point getCheckBoxPos() const { return _checkBoxPos; }
    void setCheckBoxPos(const eng::Point& position);

    // The button's anchor; the check box's own stays.
    void setAnchorPoint(const eng::Point& anchor) override;
    // Also the button's, and the visual at full opacity, or dimmed to 191, with the label's. An enabled
    // label is back in the state of the box.
    void setEnabled(bool enabled) override;
    // Shows the matching visual; calls no handler.
    void setSelected(bool selected) override;

    void registerChangeScriptFunc(eng::ScriptHandler handler) { _changeHandler = std::move(handler); }
    void unregisterChangeScriptFunc() { _changeHandler = eng::ScriptHandler(); }

    // The button's touch-up-inside: toggles what is shown and calls the change handler.
    void clickCallBack(eng::Ref* sender, int event);

private:
    CheckBoxNode* shownNode() const;

    eng::RefPtr<QZSimpleButton> _simpleButton;
    int _itemIndex = -1;
    bool _selected = false;
    eng::Point _checkBoxPos;
    eng::ScriptHandler _changeHandler;
    // The button made by init, whose touch up inside calls clickCallBack until this check box goes,
    // whatever setSimpleButton puts in its place.
    eng::RefPtr<QZSimpleButton> _ownButton;
};
