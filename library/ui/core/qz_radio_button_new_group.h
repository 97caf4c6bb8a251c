#pragma once

#include "ui/core/qz_ui_component.h"
#include "ui/core/radio_choice.h"
#include "ui/core/script_index.h"

#include <vector>

class QZRadioButtonNew;

// A grid of radio options, `row` of them to a grid row, of which a tap selects one. Each change by a
// tap, while the group runs, calls the change handler with {self, currentIndex, lastIndex}, counted from
// 1 and 0 for none. Each option is tagged with its index at its adding; removing one renumbers no tag.
// The grid is laid out only by adjustViewLayout. Main thread.
class QZRadioButtonNewGroup : public QZUIComponent, private RadioChoice::Looks {
public:
    using Options = std::vector<QZRadioButtonNew*>;

    // Null when init fails.
    static QZRadioButtonNewGroup* create(float verticalGap, float horizontalGap, int row);
    static QZRadioButtonNewGroup* create(const Options& options, float verticalGap, float horizontalGap,
                                         int row);
    // The component's initialisation, no options, the gaps and the row, the anchor at the lower left.
    bool init(float verticalGap, float horizontalGap, int row);
    bool init() override { return init(0, 0, 0); }
    // The same, then each option added and the grid laid out.
    bool initWithNodes(const Options& options, float verticalGap, float horizontalGap, int row);

    float getVerticalGap() const { return _verticalGap; }
    void setVerticalGap(float gap) { _verticalGap = gap; }
    float getHorizontalGap() const { return _horizontalGap; }
    void setHorizontalGap(float gap) { _horizontalGap = gap; }
    int getRow() const { return _row; }
    void setRow(int row) { _row = row; }

    // Tagged with the count of options added so far, and a child. Null adds nothing.
    void addRadioButton(QZRadioButtonNew* option);
    // False for an index that names no option.
    bool removeRadioButtonAtIndex(int index);
    // Sizes the group to a grid of cells of the first option's size, `row` to a grid row (one when it
    // is below 1), and centres each option in its cell, from the top left: the width takes the vertical
    // gap and the step across the horizontal one, the height and the step down the other way round.
    // Without options nothing changes.
    void adjustViewLayout();
    Options getRadioBtnArray() const;
    // Only stores: no children, tags or count.
    void setRadioBtnArray(const Options& options);

    // From 0; -1 for none.
    int getCurSelectedIndex() const { return _choice.getCurrent(); }
    // Selects the option, or none for an index outside the count; it calls no handler.
    void setCurSelectedIndex(int index);
    // From 1; 0 for none.
    int getCurSelectedIndexLua() const { return toScriptIndex(getCurSelectedIndex()); }
    void setCurSelectedIndexLua(int index) { setCurSelectedIndex(fromScriptIndex(index)); }

    void registerChangeScriptFunc(eng::ScriptHandler handler) { _changeHandler = std::move(handler); }
    void unregisterChanageScriptFunc() { _changeHandler = eng::ScriptHandler(); }
    // A tap on the option: selects it by its tag, unless it is the selected one already.
    void clickCallBack(QZRadioButtonNew* option);

private:
    eng::Node* optionAt(int index) const override;
    bool showsSelected(eng::Node* option) const override;
    void show(eng::Node* option, bool selected) const override;

    float _verticalGap = 0;
    float _horizontalGap = 0;
    int _row = 0;
    std::vector<eng::RefPtr<QZRadioButtonNew>> _items;
    RadioChoice _choice;
    eng::ScriptHandler _changeHandler;
    int _itemCount = 0;
};
