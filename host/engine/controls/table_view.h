#pragma once

#include "engine/controls/scroll_view.h"
#include "engine/controls/table_view_cell.h"
#include "engine/script/script_handler.h"

#include <memory>
#include <vector>

namespace eng {

class TableView;

// Answers a table view's questions about its cells. Indexes count from 0. Main thread.
class TableViewDataSource {
public:
    // The size of the cell of that index; by default the size of every cell.
    virtual Size tableCellSizeForIndex(TableView* table, long /*index*/) { return cellSizeForTable(table); }
    virtual Size cellSizeForTable(TableView*) { return {}; }
    // A cell for the index: one from the table's dequeueCell, or a new one. The table sets its index.
    virtual TableViewCell* tableCellAtIndex(TableView* table, long index) = 0;
    virtual long numberOfCellsInTableView(TableView* table) = 0;

protected:
    // Every table that still asks it forgets it.
    virtual ~TableViewDataSource();

private:
    friend class TableView;
    std::vector<TableView*> _tables;
};

// Told of a table view's scrolling and of taps on its cells. Main thread.
class TableViewDelegate : public ScrollViewDelegate {
public:
    virtual void tableCellTouched(TableView* table, TableViewCell* cell) = 0;

protected:
    // Every table that still tells it forgets it.
    ~TableViewDelegate() override;

private:
    friend class TableView;
    std::vector<TableView*> _tables;
};

// A data source and delegate written in Lua: a table (or an object) of functions, which the binding reads
// once, when the table view is made. Each function gets the table view first.
//
//     {
//         count = function(view) return 50 end,               -- the number of cells
//         size = function(view, index) return 40 end,          -- the extent of a cell along the axis
//         cell = function(view, cell, index) ... end,          -- dresses that cell for the index
//         touched = function(view, cell) ... end,              -- optional: a cell was tapped
//     }
//
// `size` may also be a size table, {width =, height =}, for every cell; a number from the function is
// the cell's height in a vertical table and its width in a horizontal one, the view's extent across.
// `cell` gets a cell from the reuse queue, which still holds what it showed before, or a new empty one,
// and puts into it what the index shows. Indexes count from 0, sizes are whole points, and results that
// are not numbers count as 0. A count above kMostCells counts as kMostCells, so that no answer makes the
// table lay out more cells than memory holds.
struct TableViewScript {
    static constexpr int kMostCells = 1'000'000;

    ScriptHandler count;
    ScriptHandler size;
    Size fixedSize;
    ScriptHandler cell;
    ScriptHandler touched;
};

// A scroll view that shows a row or a column of cells, which it asks of its data source by index. Only the
// cells in view are in the container; a cell that leaves the view goes to the reuse queue, from which
// dequeueCell takes it again, so scrolling makes no new cells once the view is full. A vertical table
// fills from the top down or from the bottom up; any direction but horizontal lays out vertically. Main
// thread.
//
// The table is the scroll view's delegate itself and tells its own delegate of every scroll. The data
// source and the delegate are not retained; a table forgets either when it goes.
class ENG_EXPORT TableView : public ScrollView, public ScrollViewDelegate {
public:
    enum class VerticalFillOrder { TopDown = 0, BottomUp = 1 };

    TableView();
    ~TableView() override;
    // A vertical table filled from the bottom up, its content sized from the data source; reloadData asks
    // for the cells.
    static TableView* create(TableViewDataSource* source, const Size& viewSize, Node* container = nullptr);
    // Over a script's functions, which the table keeps as its data source and delegate; its cells are
    // loaded.
    static TableView* create(TableViewScript script, const Size& viewSize, Node* container = nullptr);
    bool initWithViewSize(const Size& viewSize, Node* container = nullptr);

    void setDataSource(TableViewDataSource* source);
    TableViewDataSource* getDataSource() const { return _dataSource; }
    void setDelegate(TableViewDelegate* delegate);
    TableViewDelegate* getDelegate() const { return _tableDelegate; }
    // Takes the place of the data source and the delegate.
    void setScript(TableViewScript script);

    // A change lays the cells out again and shows cell 0: at the top for top-down, at the bottom else.
    void setVerticalFillOrder(VerticalFillOrder order);
    VerticalFillOrder getVerticalFillOrder() const { return _fillOrder; }

    // Every cell goes to the reuse queue and the cells in view are asked again; the offset is held
    // within the new limits.
    void reloadData();
    // The cell positions and the content size from the data source; no cell is asked for.
    void refreshLayout();
    // A free cell, which still holds what it showed; null when the queue is empty.
    TableViewCell* dequeueCell();
    // The cell in use that shows the index, or null.
    TableViewCell* cellAtIndex(long index) const;
    // Asks the data source again for the cell of the index, when it is in view.
    void updateCellAtIndex(long index);
    // After the data source has gained an item at the index: the cells from there move on by one.
    void insertCellAtIndex(long index);
    // After the data source has dropped the item that was at the index: the cells after it move back.
    void removeCellAtIndex(long index);

    // The index of the cell whose span holds the offset along the axis, measured from the first cell:
    // 0 before it, -1 past the last.
    long indexFromOffset(Point offset) const;
    // Where the cell of the index lies in the container: its lower left corner.
    Point offsetFromIndex(long index) const;
    // The index of the cell under a point of the container, or -1: the fill order applied.
    long indexAtContainerPoint(const Point& point) const;

    // x: the first cell in view; y: the index at the view's far edge, -1 when that lies past the last
    // cell. Updated on every scroll.
    const Point& getInShowCell() const { return _inShowCell; }
    // The cells in use, each one view width to the right, then one by one every 0.01 s slide back in a
    // second, eased in and out, their skew back to none.
    void loadAnimation();
    // Slides the cells in use between positions: the one at `from` takes index `to`, those between move
    // by one toward `from`, each in a second. Positions count the cells in use in index order.
    void moveCell(long from, long to);
    // On each scroll, when the far edge's index is at least `interval` from the begin index, that index
    // becomes the begin index and the handler is called with {triggerIndex = index + 1}.
    void registerIntervalScriptFunc(int interval, ScriptHandler handler);
    void unregisterIntervalScriptFunc() { _intervalHandler = ScriptHandler(); }
    long getBeginIndex() const { return _beginIndex; }
    void setBeginIndex(long index) { _beginIndex = index; }
    int getIndexInterval() const { return _indexInterval; }
    void setIndexInterval(int interval) { _indexInterval = interval; }

    // The cells in use, in index order, and the reuse queue.
    const std::vector<RefPtr<TableViewCell>>& getCellsInUse() const { return _cellsUsed; }
    long getFreeCellCount() const { return std::ssize(_cellsFreed); }

    // A single touch that ends where it began, without moving the content, taps the cell under it.
    bool onTouchBegan(Touch* touch, EventTouch* event) override;
    void onTouchEnded(Touch* touch, EventTouch* event) override;
    void onTouchCancelled(Touch* touch, EventTouch* event) override;
    void onExit() override;

    void scrollViewDidScroll(ScrollView* view) override;
    void scrollViewDidZoom(ScrollView* view) override;

protected:
    bool isVerticalLayout() const { return getDirection() != Direction::Horizontal; }
    // The cells in view made and the others recycled, for the current offset.
    void layoutVisibleCells();
    // The scroll view's end of the touch, without the table's tap test.
    void endTouch(Touch* touch, EventTouch* event);

private:
    class ScriptSource;

    long cellCount() const;
    void updateCellPositions();
    void updateContentSize();
    void recycle(RefPtr<TableViewCell> cell);
    void place(TableViewCell* cell, long index);
    void addCellFor(long index);
    void sortCellsInUse();
    void runIntervalHandler();
    void stepAnimation(float seconds);

    TableViewDataSource* _dataSource = nullptr;
    TableViewDelegate* _tableDelegate = nullptr;
    std::unique_ptr<ScriptSource> _script;
    VerticalFillOrder _fillOrder = VerticalFillOrder::BottomUp;
    // Where each cell starts along the axis, from the first; one more than there are cells.
    std::vector<float> _positions;
    // In index order.
    std::vector<RefPtr<TableViewCell>> _cellsUsed;
    std::vector<RefPtr<TableViewCell>> _cellsFreed;
    bool _laying = false;
    RefPtr<Touch> _tapTouch;
    Point _inShowCell;
    long _beginIndex = 0;
    int _indexInterval = 0;
    ScriptHandler _intervalHandler;
    long _animationStep = 0;
};

} // namespace eng
