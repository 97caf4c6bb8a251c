#pragma once

#include "engine/controls/table_view.h"
#include "ui/lists/qz_ui_scroll_interface.h"

#include <cstdint>

// The engine's table view with two changes: it takes over drags that begin on widgets inside its cells
// (once the finger has moved more than the drag threshold from the widget's start), and it decides taps
// by itself: a touch that is the only one held and ends less than 10 points from where it began, on each
// axis, taps the cell under it, which the delegate hears of. A tap that lands past the last cell taps
// nothing. Taps count only while the view is in the scene. Main thread.
class QZTableView : public eng::TableView, public QZUIScrollInterface {
public:
    // Laid out from the data source (no cell is asked for yet). The source is not retained.
    static QZTableView* create(eng::TableViewDataSource* source, const eng::Size& viewSize,
                               eng::Node* container = nullptr);
    // Over a script's functions (see eng::TableViewScript), which the view keeps; its cells are loaded.
    static QZTableView* create(eng::TableViewScript script, const eng::Size& viewSize,
                               eng::Node* container = nullptr);
    // One finger at a time, with the view's own touch handling on.
    bool initWithViewSize(const eng::Size& viewSize, eng::Node* container = nullptr);

    // Each hands the touch to this view's own callback, with no event, whether touch is on or not.
    void handlePressLogic(eng::Touch* touch) override { onTouchBegan(touch, nullptr); }
    void handleMoveLogic(eng::Touch* touch) override { onTouchMoved(touch, nullptr); }
    void handleReleaseLogic(eng::Touch* touch) override { onTouchEnded(touch, nullptr); }
    // A press presses, a move further than the threshold from the child's start moves, and a release or
    // a cancel releases.
    void interceptTouchEvent(int type, QZUIComponent* child, eng::Touch* touch) override;
    // Reports from components are intercepted; every report then goes on to the parent.
    void checkChildInfo(int type, eng::Node* child, eng::Touch* touch) override;

    // Lays the table out again, so that the bounce limits follow.
    void setInsetRatio(float ratio) override;
    // The first cell of a top-down table at the top.
    void scrollToTop(bool animated);
    // The offset (0, 0): a top-down table's last cells at the bottom.
    void scrollToBottom(bool animated);
    void setValid(bool valid) { _valid = valid; }
    bool isValid() const { return _valid; }

    bool onTouchBegan(eng::Touch* touch, eng::EventTouch* event) override;
    void onTouchMoved(eng::Touch* touch, eng::EventTouch* event) override;
    // Always lets the touch go, also when it taps nothing.
    void onTouchEnded(eng::Touch* touch, eng::EventTouch* event) override;

    void onEnter() override;
    void onExit() override;

private:
    // World points.
    eng::Point _touchBegin;
    eng::Point _touchEnd;
    // Milliseconds of the wall clock; kept, not read.
    std::int64_t _touchBeginTime = 0;
    std::int64_t _touchEndTime = 0;
    bool _valid = false;
    float _dragThreshold = 5;
};
