#pragma once

#include "ui/core/qz_ui_component.h"
#include "ui/core/radio_choice.h"
#include "ui/core/script_index.h"

#include <vector>

class QZRadioButton;
class QZSimpleButton;

// A group of radio buttons: each option shown by a simple button of its own, tagged with its index at
// its adding, of which a tap selects one. Each change of the selection by a tap, while the group runs,
// calls the change handler with {self, currentIndex, lastIndex, tag}: the indexes counted from 1 and 0
// for none, the tag the group's id. Removing an option renumbers no tag. Main thread.
class QZRadioButtonGroup : public QZUIComponent, private RadioChoice::Looks {
public:
    using Buttons = std::vector<QZSimpleButton*>;

    // The number of groups alive.
    static int groupsCount;

    QZRadioButtonGroup();
    ~QZRadioButtonGroup() override;
    // Null when init fails.
    static QZRadioButtonGroup* create();
    static QZRadioButtonGroup* create(const std::vector<QZRadioButton*>& options);
    // The component's initialisation, no options, and the id: the number of groups alive.
    bool init() override;
    // The same, then each option added.
    bool initWithNodes(const std::vector<QZRadioButton*>& options);

    // A simple button showing the option, at the option's position with its lower left corner, tagged
    // with the count of options added so far; it reports its taps to the group. Null adds nothing.
    void addRadioButton(QZRadioButton* option);
    // Takes the button out of the group and the list. False for an index that names none.
    bool removeRadioButtonAtIndex(int index);
    Buttons getRadioBtns() const;
    // Only stores: no children, tags, taps or count.
    void setRadioBtns(const Buttons& buttons);
    int getGroupID() const { return _groupId; }
    void setGroupID(int id) { _groupId = id; }

    // From 0; -1 for none.
    int getCurSelectedIndex() const { return _choice.getCurrent(); }
    // Selects the option, or none for an index outside the count; it calls no handler.
    void setCurSelectedIndex(int index);
    // From 1; 0 for none.
    int getCurSelectedIndexLua() const { return toScriptIndex(getCurSelectedIndex()); }
    void setCurSelectedIndexLua(int index) { setCurSelectedIndex(fromScriptIndex(index)); }

    void registerChangeScriptFunc(eng::ScriptHandler handler) { _changeHandler = std::move(handler); }
    void unregisterChanageScriptFunc() { _changeHandler = eng::ScriptHandler(); }
    // The touch up inside of a wrapper button of the list, the sender: selects its option.
    void clickCallBack(eng::Ref* sender, int event);

private:
    eng::Node* optionAt(int index) const override;
    bool showsSelected(eng::Node* button) const override;
    void show(eng::Node* button, bool selected) const override;

    std::vector<eng::RefPtr<QZSimpleButton>> _buttons;
    int _groupId = -1;
    RadioChoice _choice;
    eng::ScriptHandler _changeHandler;
    int _buttonCount = 0;
    // The buttons whose touch up inside reports to this group, whatever the list holds.
    std::vector<eng::RefPtr<QZSimpleButton>> _targeted;
};
