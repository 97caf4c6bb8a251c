/*
 * Builds a time picker as two wrapping tile lists side by side, each filled with ready-made label
 * cells. The initialiser stores the list size before it builds the columns, because cell width,
 * list size and the second column's x are all read from it. One template builds both columns,
 * differing in the text function, cell count, position and wrap indexes.
 */
#include "ui/lists/qz_picker_view.h"

#include "engine/text/label.h"

#include <string>

namespace {

constexpr float kRowHeight = 52;
constexpr float kFontSize = 28;
const eng::Color3B kTextColour{148, 236, 250};
constexpr unsigned int kItemCapacity = 7;
constexpr int kShownFirst = 2;
constexpr int kHalfDays = 12;
constexpr int kHours = 24;
// Positions 0 and 6 both show the first half-day label, 11 and 5 both the second.
constexpr int kHalfDayWrap[4] = {0, 6, 11, 5};
// Positions 0 and 12 both show 1, while 23 and 11 both show 12, so each pair looks the same on
// screen.
constexpr int kHourWrap[4] = {0, 12, 23, 11};

} // namespace

QZPickerView* QZPickerView::create(const eng::Size& size) {
    auto picker = eng::makeRef<QZPickerView>();
    return picker->init(size) ? eng::autoreleased(picker) : nullptr;
}

bool QZPickerView::init(const eng::Size& size) {
    if (!QZUIComponent::init()) {
        return false;
    }
    setTouchEnabled(true);
    setViewSize(size);
    // Its touches are those on its view, not on the whole window.
    setContentSize(size);
    setListViewSize({size.width * 0.5F, size.height});
    initListView();
    return true;
}

template <class Text>
eng::RefPtr<QZTileList> QZPickerView::makeColumn(int cells, Text text, float x, const int (&wrap)[4]) {
    QZArray* items = QZArray::createWithCapacity(kItemCapacity);
    for (int index = 0; index < cells; ++index) {
        eng::Node* cell = eng::Node::create();
        cell->setContentSize({_listViewSize.width, kRowHeight});
        eng::Label* label = eng::Label::create(text(index), "Arial", kFontSize);
        label->setColor(kTextColour);
        label->setPosition({_listViewSize.width * 0.5F, kRowHeight * 0.5F});
        cell->addChild(label);
        items->addObject(cell);
    }
    eng::RefPtr<QZTileList> list(QZTileList::create(items, _listViewSize, kRowHeight, 1, 0, false));
    if (!list) {
        return list;
    }
    list->setAnchorPoint({0, 0});
    list->setPosition({x, 0});
    list->setCurrentIndex(kShownFirst, true, QZHAlignmentCenter);
    list->setIsUnlimitedScroll(true);
    list->setUnlimitedScrollIndex(wrap[0], wrap[1], wrap[2], wrap[3]);
    return list;
}

void QZPickerView::initListView() {
    // A list set from outside may sit under another parent, so only this picker's own children are
    // removed.
    for (QZTileList* old : {_noonList.get(), _timeList.get()}) {
        if (old && old->getParent() == this) {
            removeChild(old, true);
        }
    }
    // The temporary reference from makeColumn lasts until the setter has taken its own.
    setNoonList(makeColumn(
                    kHalfDays, [](int index) { return std::string(index % 2 == 0 ? "上午" : "下午"); }, 0,
                    kHalfDayWrap)
                    .get());
    setTimeList(
        makeColumn(
            kHours, [](int index) { return std::to_string(index % 12 + 1); }, _listViewSize.width, kHourWrap)
            .get());
    // A column that could not be made is null and is skipped, leaving the other one on show.
    for (QZTileList* list : {_noonList.get(), _timeList.get()}) {
        if (list) {
            addChild(list);
        }
    }
}
