/*
 * Keeps a list of radio options, places them in a grid and turns a tap on one into a change of the
 * selection. A tap arrives in clickCallBack(), which hands the option and its tag to the
 * RadioChoice; that sees the options through optionAt(), showsSelected() and show(). The list and
 * the count beside it are separate: adding and removing move both, while setRadioBtnArray()
 * replaces the list alone. Adding and removing move no other option, so adjustViewLayout() has to
 * follow them.
 */
#include "ui/core/qz_radio_button_new_group.h"

#include "engine-patches/qz_map.h"
#include "ui/core/qz_radio_button_new.h"
#include "ui/core/script_index.h"

#include <algorithm>

QZRadioButtonNewGroup* QZRadioButtonNewGroup::create(float verticalGap, float horizontalGap, int row) {
    auto group = eng::makeRef<QZRadioButtonNewGroup>();
    return group->init(verticalGap, horizontalGap, row) ? eng::autoreleased(group) : nullptr;
}

QZRadioButtonNewGroup* QZRadioButtonNewGroup::create(const Options& options, float verticalGap,
                                                     float horizontalGap, int row) {
    auto group = eng::makeRef<QZRadioButtonNewGroup>();
    return group->initWithNodes(options, verticalGap, horizontalGap, row) ? eng::autoreleased(group)
                                                                          : nullptr;
}

bool QZRadioButtonNewGroup::init(float verticalGap, float horizontalGap, int row) {
    if (!QZUIComponent::init()) {
        return false;
    }
    _items.clear();
    _verticalGap = verticalGap;
    _horizontalGap = horizontalGap;
    _row = row;
    setAnchorPoint({0, 0});
    return true;
}

bool QZRadioButtonNewGroup::initWithNodes(const Options& options, float verticalGap, float horizontalGap,
                                          int row) {
    init(verticalGap, horizontalGap, row);
    for (QZRadioButtonNew* option : options) {
        addRadioButton(option);
    }
    // Runs once after the last option, since the height, and with it each position, depends on the
    // final number of rows.
    adjustViewLayout();
    return true;
}

void QZRadioButtonNewGroup::addRadioButton(QZRadioButtonNew* option) {
    if (!option) {
        return;
    }
    // Keeps the option alive when its former parent was the last to hold it.
    const eng::RefPtr<QZRadioButtonNew> held(option);
    if (option->getParent()) {
        option->removeFromParent();
    }
    _items.push_back(held);
    // The tag is the count before the step: the first option gets 0, the third 2.
    option->setTag(_itemCount++);
    addChild(option);
}

bool QZRadioButtonNewGroup::removeRadioButtonAtIndex(int index) {
    // After setRadioBtnArray() the count and the length of the list can differ, so the index has
    // to pass both.
    if (index < 0 || index >= _itemCount || index >= std::ssize(_items)) {
        return false;
    }
    const auto at = _items.begin() + index;
    // The child is removed while the list still holds it; the erase then lets go of that
    // reference.
    if (*at) {
        removeChild(at->get(), true);
    }
    _items.erase(at);
    --_itemCount;
    return true;
}

void QZRadioButtonNewGroup::adjustViewLayout() {
    if (_items.empty() || !_items.front()) {
        return;
    }
    const eng::Size cell = _items.front()->getContentSize();
    // The row may be 0, as from init() without arguments, and would then be a zero divisor below.
    const int columns = std::max(_row, 1);
    const int count = static_cast<int>(_items.size());
    // Rounds up: 7 options in 3 columns fill 7 / 3 = 2 rows, and the remainder 1 adds a third.
    const int rows = count / columns + (count % columns > 0 ? 1 : 0);
    const float height =
        static_cast<float>(rows) * cell.height + static_cast<float>(rows - 1) * _horizontalGap;
    setContentSize(
        {static_cast<float>(columns) * cell.width + static_cast<float>(columns - 1) * _verticalGap, height});
    for (int index = 0; index < count; ++index) {
        if (const auto& option = _items[static_cast<std::size_t>(index)]) {
            const int across = index % columns;
            const int down = index / columns;
            // Positions are centres, and y counts down from the top edge. With 7 options in 3
            // columns, cells of 100 by 40 and both gaps 10, the height is 3 * 40 + 2 * 10 = 140;
            // index 4 has across 1 and down 1, so it lies at (50 + 110, 140 - 20 - 50) = (160,
            // 70).
            option->setPosition(cell.width / 2 + static_cast<float>(across) * (cell.width + _horizontalGap),
                                height - cell.height / 2 -
                                    static_cast<float>(down) * (cell.height + _verticalGap));
        }
    }
}

QZRadioButtonNewGroup::Options QZRadioButtonNewGroup::getRadioBtnArray() const {
    Options options;
    for (const auto& option : _items) {
        options.push_back(option.get());
    }
    return options;
}

void QZRadioButtonNewGroup::setRadioBtnArray(const Options& options) {
    std::vector<eng::RefPtr<QZRadioButtonNew>> kept(options.begin(), options.end());
    // The former options move into `kept` and are let go on return, when the list is already the
    // new one.
    _items.swap(kept);
}

eng::Node* QZRadioButtonNewGroup::optionAt(int index) const {
    return index >= 0 && index < std::ssize(_items) ? _items[static_cast<std::size_t>(index)].get() : nullptr;
}

bool QZRadioButtonNewGroup::showsSelected(eng::Node* option) const {
    auto* shown = dynamic_cast<QZRadioButtonNew*>(option);
    return shown && shown->isShowingSelected();
}

void QZRadioButtonNewGroup::show(eng::Node* option, bool selected) const {
    if (auto* shown = dynamic_cast<QZRadioButtonNew*>(option)) {
        shown->showSelected(selected);
    }
}

void QZRadioButtonNewGroup::setCurSelectedIndex(int index) {
    _choice.select(*this, index, _itemCount);
}

void QZRadioButtonNewGroup::clickCallBack(QZRadioButtonNew* option) {
    if (!option || !_choice.tap(*this, option, option->getTag())) {
        return;
    }
    // The selection has changed by now, even if no handler hears of it. Option 0 tapped with none
    // selected before is reported as currentIndex 1 and lastIndex 0.
    if (isRunning() && _changeHandler) {
        // The handler may remove the group, so this reference holds it until the call is over.
        const eng::RefPtr<QZRadioButtonNewGroup> self(this);
        QZMap::call(_changeHandler, {{"self", this},
                                     {"currentIndex", toScriptIndex(_choice.getCurrent())},
                                     {"lastIndex", toScriptIndex(_choice.getLast())}});
    }
}
