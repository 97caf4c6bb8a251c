#pragma once

#include "engine/controls/scroll_view.h"
#include "engine/controls/table_view_cell.h"
#include "engine/script/script_handler.h"
#include "ui/core/qz_box.h"
#include "ui/lists/qz_ui_scroll_interface.h"

#include <algorithm>
#include <deque>
#include <memory>
#include <vector>

class QZTileListContainer;

// What a grid container shows: counts, sizes and the cells themselves. Main thread.
class QZTileListContainerDataSource {
public:
    virtual ~QZTileListContainerDataSource() = default;

    virtual eng::Size cellSizeForTileList(QZTileListContainer* container) = 0;
    // A cell showing the index; the container places it and gives it the index.
    virtual eng::TableViewCell* TileListCellAtIndex(QZTileListContainer* container, unsigned int index) = 0;
    virtual unsigned int numberOfCellsInTileList(QZTileListContainer* container) = 0;
    // The extent of a line along the scroll axis.
    virtual unsigned int rowHeightOrcolWidth(QZTileListContainer* container) = 0;
    // Cells per line. Below 1 the container shows no cells.
    virtual unsigned int rowOrcolCount(QZTileListContainer* container) = 0;
    // The gap after a cell: x across columns, y across rows.
    virtual eng::Point itemGap(QZTileListContainer* container) = 0;
    virtual eng::Size ContentSizeForTileList(QZTileListContainer* container) = 0;
    // The content offset along the scroll axis that brings the line of the index into view: centred for
    // QZHAlignmentCenter, at the view's start edge otherwise.
    virtual float IndexOffset(int index, QZHAlignmentType alignment, QZTileListContainer* container) = 0;
    // The item at the index has been removed from the container; the data source drops it.
    virtual void removeDataSourceAtIndex(QZTileListContainer* container, unsigned int index) = 0;
};

// Told when a cell of a grid container is tapped.
class QZTileListContainerDelegate : public eng::ScrollViewDelegate {
public:
    virtual void tileListCellTouched(QZTileListContainer* container, eng::TableViewCell* cell) = 0;
};

// A scroll view onto a grid of equal cells in lines across one scroll axis: rows filled left to right
// from the top (vertical), or columns filled top to bottom from the left (horizontal). Only the cells of
// the lines in view, the line before them and the cell after them exist; the others go to a free list,
// handed out first in, first out, so that scrolling creates no cells once it holds a view's worth.
// Across the scroll axis the view is shared out equally among the cells of a line.
//
// Script handlers: item create {startIndex, endIndex} (1-based) while the view shows items beyond an
// index; scroll ended {self} once the content rests after a touch; hide {distance} when a touch ends
// more than 70 points across the scroll axis from where it began. Main thread.
class QZTileListContainer : public eng::ScrollView,
                            public eng::ScrollViewDelegate,
                            public QZUIScrollInterface {
public:
    QZTileListContainer();
    ~QZTileListContainer() override;
    static QZTileListContainer* create(QZTileListContainerDataSource* dataSource, const eng::Size& viewSize,
                                       eng::Node* container = nullptr);
    // Direction 0 horizontal, 1 vertical.
    static QZTileListContainer* create(QZTileListContainerDataSource* dataSource, const eng::Size& viewSize,
                                       eng::Node* container, int direction);
    bool initWithViewSize(const eng::Size& viewSize, eng::Node* container);
    bool initWithViewSize(const eng::Size& viewSize, eng::Node* container, int direction);

    virtual QZTileListContainerDataSource* getDataSource() const { return _dataSource; }
    // Not retained: whoever sets it clears it before it goes.
    virtual void setDataSource(QZTileListContainerDataSource* dataSource) { _dataSource = dataSource; }
    virtual QZTileListContainerDelegate* getDelegate() const { return _tileDelegate; }
    virtual void setDelegate(QZTileListContainerDelegate* delegate) { _tileDelegate = delegate; }
    virtual bool getIsUnlimitedScroll() const { return _unlimitedScroll; }
    // Off, the cells that wrapping hid out of view are shown again.
    virtual void setIsUnlimitedScroll(bool unlimited);
    // Recycles the cells that left the view and fills the lines that came into it.
    void scrollViewDidScroll(eng::ScrollView* view) override;
    void scrollViewDidZoom(eng::ScrollView*) override {}
    // Slides the first line that begins inside the view to the view's centre.
    virtual void scrollViewLocationVerification();
    virtual int getBeginIndex() const { return _beginIndex; }
    virtual void setBeginIndex(int index) { _beginIndex = index; }
    // Off, scrolling neither recycles nor fills cells.
    virtual bool getScrollUpdate() const { return _scrollUpdate; }
    virtual void setScrollUpdate(bool update) { _scrollUpdate = update; }
    virtual int getScrollDirection() const { return _scrollDirection; }
    // Stored only: the view keeps the direction it was made with.
    virtual void setScrollDirection(int direction) { _scrollDirection = direction; }

    // The container's own touch handlers, with no event.
    void handlePressLogic(eng::Touch* touch) override;
    void handleMoveLogic(eng::Touch* touch) override;
    void handleReleaseLogic(eng::Touch* touch) override;
    // A press presses, a move further than 5 points from the child's start moves, a release or a cancel
    // releases.
    void interceptTouchEvent(int type, QZUIComponent* child, eng::Touch* touch) override;
    // Reports from components are intercepted and go no further up.
    void checkChildInfo(int type, eng::Node* child, eng::Touch* touch) override;

    bool onTouchBegan(eng::Touch* touch, eng::EventTouch* event) override;
    void onTouchMoved(eng::Touch* touch, eng::EventTouch* event) override;
    // Taps the cell under an unmoved touch, then the hide gesture and the wait for the scroll's end. The
    // touch is let go in any case.
    void onTouchEnded(eng::Touch* touch, eng::EventTouch* event) override;
    // Then back to the start of the content.
    void setInsetRatio(float ratio) override;

    // Every cell back to the free list, then the content size again and the cells from the start.
    void reloadData();
    // After the content shrank: reloads and keeps the items at the top of the view where they were.
    void reloadDataAndReturnOldOffset();
    // The data source holds the new item already; the view returns to the start.
    void insertCellAtIndex(unsigned int index);
    // The data source still holds the item; later cells slide back one place.
    void removeCellAtIndex(unsigned int index);
    // Gives the index a fresh cell from the data source.
    void updateCellAtIndex(unsigned int index);
    eng::TableViewCell* cellAtIndex(unsigned int index) const;
    eng::TableViewCell* _cellWithIndex(unsigned int index) const;
    // A free cell, autoreleased, or null.
    eng::TableViewCell* dequeueCell();
    void _setIndexForCell(unsigned int index, eng::TableViewCell* cell);
    void _addCellIfNecessary(eng::TableViewCell* cell);
    // Does nothing while scroll updates are off.
    void _moveCellOutOfSight(eng::TableViewCell* cell);
    // The data source's content size, then the offset at the start of the content.
    void _updateContentSize();

    eng::Point __offsetFromIndex(unsigned int index) const;
    // The position of the cell of the index in the container node.
    eng::Point _offsetFromIndex(unsigned int index) const;
    // The index of the cell under a point of the container node, or -1 in a gap or outside the grid.
    int _indexFromOffset(const eng::Point& point) const { return __indexFromOffset(point); }
    int __indexFromOffset(const eng::Point& point) const;
    int _startIndexFromOffset(const eng::Point& point) const { return __startIndexFromOffset(point); }
    int __startIndexFromOffset(const eng::Point& point) const;

    // (first index of the first line inside the view, first index of the first line past it).
    eng::Point getInShowCell();
    // The index under the view's bottom-left corner, -1 in a gap.
    int updateBeginIndex();
    void updateItemCreateIndex() { scrollViewDidScroll(this); }
    // True also forgets every touch held.
    void setValid(bool valid);
    bool isValid() const { return _valid; }

    void registerItemCreateFunc(int index, eng::ScriptHandler handler);
    // Leaves the index.
    void unregisterItemCreateFunc() { _itemCreateHandler = eng::ScriptHandler(); }
    void registerScrollEndedScriptFunc(eng::ScriptHandler handler) {
        _scrollEndedHandler = std::move(handler);
    }
    void unregisterScrollEndedScriptFunc() { _scrollEndedHandler = eng::ScriptHandler(); }
    void registerHideScriptFunc(eng::ScriptHandler handler) { _hideHandler = std::move(handler); }
    void unregisterHideSriptFunc() { _hideHandler = eng::ScriptHandler(); }
    // Wrap-around: when the first kept index reaches the head trigger the view jumps to the line of the
    // head target, and likewise at the tail. A jump never sets off another.
    void setUnlimitedScrollIndex(int headTrigger, int headTarget, int tailTrigger, int tailTarget);

    // The cells in view slide in one after another.
    void loadAnimation();
    void singleAnimation(float seconds);
    void whetherScrollEnded(float seconds);
    void executeScrollEndedFunc();

    // For tests and benchmarks.
    const std::vector<eng::RefPtr<eng::TableViewCell>>& getUsedCells() const { return _usedCells; }
    std::size_t getFreeCellCount() const { return _freeCells.size(); }

private:
    // The grid the data source answers, or false when it has no line to lay out.
    struct Grid {
        unsigned int count = 0;
        unsigned int cells = 0;
        eng::Size cell;
        eng::Point gap;
        float step = 0;
    };
    bool grid(Grid& out) const;
    // The indexes that have a cell, in order. Its room is kept, so that scrolling a warm list allocates
    // nothing for it.
    class IndexSet {
    public:
        bool contains(unsigned int index) const { return std::ranges::binary_search(_indexes, index); }
        void insert(unsigned int index) {
            const auto at = std::ranges::lower_bound(_indexes, index);
            if (at == _indexes.end() || *at != index) {
                _indexes.insert(at, index);
            }
        }
        void erase(unsigned int index) {
            const auto at = std::ranges::lower_bound(_indexes, index);
            if (at != _indexes.end() && *at == index) {
                _indexes.erase(at);
            }
        }
        void clear() { _indexes.clear(); }

    private:
        std::vector<unsigned int> _indexes;
    };
    void recycle(eng::TableViewCell* cell);
    void recycleAll();
    void sortCells();
    void showCellsInView(const eng::Size& cellSize);
    void rebuildIndexes();

    QZTileListContainerDataSource* _dataSource = nullptr;
    QZTileListContainerDelegate* _tileDelegate = nullptr;
    bool _unlimitedScroll = false;
    int _beginIndex = 0;
    bool _scrollUpdate = true;
    int _scrollDirection = 1;
    bool _cellsDirty = false;
    std::unique_ptr<IndexSet> _indices;
    std::vector<eng::RefPtr<eng::TableViewCell>> _usedCells;
    std::deque<eng::RefPtr<eng::TableViewCell>> _freeCells;
    int _inShowStart = 0;
    int _inShowEnd = 0;
    int _itemCreateIndex = 2147483647;
    eng::Point _inShowPoint;
    eng::ScriptHandler _itemCreateHandler;
    int _animationCounter = 0;
    int _headTrigger = 0;
    int _headTarget = 0;
    int _tailTrigger = 0;
    int _tailTarget = 0;
    eng::ScriptHandler _scrollEndedHandler;
    eng::ScriptHandler _hideHandler;
    eng::Point _lastOffset;
    bool _valid = false;
    eng::Point _touchBegin;
    float _childDragThreshold = 5;
    bool _jumping = false;
};
