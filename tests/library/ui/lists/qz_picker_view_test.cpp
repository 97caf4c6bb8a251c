/*
 * Checks a picker made of two endlessly scrolling columns, one of half days and one of hours, each
 * half the picker's width and five rows high. The expected offsets follow from the row height and
 * the number of repeated items. Further checks count references, since the picker holds each
 * column both as a child and through a setter, and build the columns a second time.
 */
#include "ui/lists/qz_picker_view.h"

#include "engine/core/scheduler.h"
#include "engine/text/label.h"
#include "tests/support/lua_run.h"
#include "tests/support/touch_scene.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>

namespace {

using support::runLua;

class PickerViews : public support::TouchScene {
protected:
    // Advances the scheduler alone, which is what moves the columns' slide here.
    static void frames(int count) {
        for (int frame = 0; frame < count; ++frame) {
            eng::Scheduler::getInstance()->update(std::chrono::milliseconds(16));
        }
    }
    // The texts of a column's items, joined by spaces.
    static std::string texts(const QZTileList& list) {
        std::string joined;
        const QZArray* items = list.getDataList();
        for (long index = 0; index < items->count(); ++index) {
            const auto* cell = static_cast<const eng::Node*>(items->objectAtIndex(index));
            const auto* label = dynamic_cast<const eng::Label*>(cell->getChildren().at(0).get());
            joined += (index ? " " : "") + (label ? label->getString() : "?");
        }
        return joined;
    }
};

TEST_F(PickerViews, TwoColumnsOfHalfDaysAndHoursScrolledToTheirThirdItemInTheMiddle) {
    const eng::RefPtr<QZPickerView> picker(QZPickerView::create({400, 260}));
    ASSERT_TRUE(picker);
    director->getRunningScene()->addChild(picker.get());
    // Each column gets half of 400.
    EXPECT_EQ(picker->getListViewSize(), (eng::Size{200, 260}));
    EXPECT_EQ(picker->getContentSize(), (eng::Size{400, 260}));
    QZTileList* noon = picker->getNoonList();
    QZTileList* hours = picker->getTimeList();
    ASSERT_TRUE(noon && hours);
    EXPECT_EQ(noon->getParent(), picker.get());
    EXPECT_EQ(noon->getPosition(), (eng::Point{0, 0}));
    EXPECT_EQ(hours->getPosition(), (eng::Point{200, 0}));
    EXPECT_EQ(noon->getViewSize(), (eng::Size{200, 260}));
    // Items are repeated so that the list can wrap: six copies of the two half days and two of the
    // twelve hours.
    EXPECT_EQ(texts(*noon), "上午 下午 上午 下午 上午 下午 上午 下午 上午 下午 上午 下午");
    EXPECT_EQ(texts(*hours), "1 2 3 4 5 6 7 8 9 10 11 12 1 2 3 4 5 6 7 8 9 10 11 12");
    const auto* cell = static_cast<const eng::Node*>(hours->getDataList()->objectAtIndex(0));
    // 260 / 5 rows gives a height of 52, and the label sits in the middle of the cell at (100,
    // 26).
    EXPECT_EQ(cell->getContentSize(), (eng::Size{200, 52}));
    const auto* label = dynamic_cast<const eng::Label*>(cell->getChildren().at(0).get());
    EXPECT_EQ(label->getPosition(), (eng::Point{100, 26}));
    EXPECT_EQ(label->getColor(), (eng::Color3B{148, 236, 250}));
    EXPECT_EQ(label->getFontSize(), 28);
    EXPECT_TRUE(hours->getTileList()->getIsUnlimitedScroll());

    // The slide to the third row in the middle brings the first row into the view, which wraps each
    // column to its middle copy: row 6 of the half days and row 12 of the hours at the top.
    EXPECT_EQ(noon->getTileList()->getContentOffset().y, -364);
    EXPECT_EQ(hours->getTileList()->getContentOffset().y, -988);
    // 960 ms, enough for the slide to come to rest.
    frames(60);
    // An offset is the view height less the content height, plus 52 for each row scrolled past.
    // Half days: 260 - 12 * 52 = -364, plus 6 * 52 gives -52. Hours: 260 - 24 * 52 = -988, plus 12
    // * 52 gives -364. Row 14 of the hours, which reads 3, is then in the middle.
    EXPECT_EQ(noon->getTileList()->getContentOffset().y, -52);
    EXPECT_EQ(hours->getTileList()->getContentOffset().y, -364);
}

TEST_F(PickerViews, SettersRetainTheirListsAndAPickerFromNewIsSafe) {
    const eng::RefPtr<QZPickerView> picker(QZPickerView::create({400, 260}));
    // This reference keeps the column alive after the picker has given up its own.
    const eng::RefPtr<QZTileList> noon(picker->getNoonList());
    const int before = noon->getReferenceCount();
    // Gives up the child's reference alone; the one taken by the setter remains.
    picker->removeChild(noon.get());
    EXPECT_EQ(noon->getReferenceCount(), before - 1);
    // The same list now fills both slots and is counted once for each, so clearing both takes off
    // two.
    picker->setTimeList(noon.get());
    EXPECT_EQ(noon->getReferenceCount(), before);
    picker->setNoonList(nullptr);
    picker->setTimeList(nullptr);
    EXPECT_EQ(noon->getReferenceCount(), before - 2);

    // Building again replaces the columns.
    const eng::RefPtr<QZPickerView> other(QZPickerView::create({400, 260}));
    QZTileList* first = other->getNoonList();
    // The old columns must leave the picker first, or there would be four children.
    other->initListView();
    EXPECT_EQ(other->getChildrenCount(), 2);
    EXPECT_NE(other->getNoonList(), first);

    // A bare picker builds no columns. A picker 300 wide gives 150 to each column and passes its
    // full height on.
    EXPECT_EQ(runLua(R"(
        local bare = QZPickerView:new()
        bare:initListView()
        local made = QZPickerView:create({width = 300, height = 200})
        return tostring(bare:getNoonList()) .. ' ' .. made:getListViewSize().width .. ' ' ..
            made:getTimeList():getViewSize().height)"),
              "nil 150 200");
}

} // namespace
