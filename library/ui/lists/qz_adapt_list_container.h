#pragma once

#include "engine/controls/scroll_view.h"
#include "engine/controls/table_view_cell.h"
#include "engine/input/touch.h"
#include "engine/script/script_handler.h"
#include "ui/lists/qz_ui_scroll_interface.h"

#include <deque>
#include <optional>
#include <set>
#include <vector>

class QZAdaptListContainer;

// A sum of row heights and gaps cut to whole points, held within the range of an int; what is not finite
// is 0.
int wholePoints(float value);
class QZArray;

// Which edge of the view a resting scroll lines an item edge up with.
enum QZCellAdaptStage { QZCellAdaptStageTop = 0, QZCellAdaptStageBottom = 1 };

// What an adaptive container shows: rows of the heights of the nodes of an item array. One that goes
// first clears itself from the containers that use it.
class QZAdaptListContainerDataSource {
public:
    QZAdaptListContainerDataSource() = default;
    QZAdaptListContainerDataSource(const QZAdaptListContainerDataSource&) = delete;
    QZAdaptListContainerDataSource& operator=(const QZAdaptListContainerDataSource&) = delete;
    virtual ~QZAdaptListContainerDataSource();
    virtual unsigned int numberOfCellsInAdaptList(QZAdaptListContainer* container) = 0;
    // A cell holding the item of that index, or null for none.
    virtual eng::TableViewCell* AdaptListCellAtIndex(QZAdaptListContainer* container, unsigned int index) = 0;
    virtual eng::Size ContentSizeForAdaptList(QZAdaptListContainer* container) = 0;
    // The item nodes, whose heights (content height times vertical scale) are the rows'.
    virtual QZArray* getDataList() = 0;
    // Points between two rows.
    virtual float itemGap() = 0;

private:
    friend class QZAdaptListContainer;
    std::vector<QZAdaptListContainer*> _users;
};

// Told when a row of an adaptive container is tapped. One that goes first clears itself from the
// containers that tell it.
class QZAdaptListContainerDelegate : public eng::ScrollViewDelegate {
public:
    QZAdaptListContainerDelegate() = default;
    QZAdaptListContainerDelegate(const QZAdaptListContainerDelegate&) = delete;
    QZAdaptListContainerDelegate& operator=(const QZAdaptListContainerDelegate&) = delete;
    ~QZAdaptListContainerDelegate() override;
    virtual void AdaptListCellTouched(QZAdaptListContainer* container, eng::TableViewCell* cell) = 0;

private:
    friend class QZAdaptListContainer;
    std::vector<QZAdaptListContainer*> _users;
};

// A vertical scroll view of one row per item, each as tall as its item node, with a fixed gap between
// rows. Only the rows between the view's top and bottom edges have cells; the others go to a free list
// and are handed out again first in, first out. When a scroll comes to rest between the two ends of the
// content, it slides so that an item edge lies on the view's top edge (stage 0) or bottom edge (stage 1),
// once per touch end. It takes over drags that begin on components inside it, and does not pass them on.
// Main thread.
//
// Neither the data source nor the delegate is retained; each clears itself from the container when it
// goes.
class QZAdaptListContainer : public eng::ScrollView,
                             public eng::ScrollViewDelegate,
                             public QZUIScrollInterface {
public:
    using Cell = eng::TableViewCell;

    QZAdaptListContainer() = default;
    ~QZAdaptListContainer() override;
    static QZAdaptListContainer* create(QZAdaptListContainerDataSource* source, const eng::Size& viewSize,
                                        bool onTop);
    // The content starts at its top when onTop, else at its bottom; the rows in view have their cells.
    static QZAdaptListContainer* create(QZAdaptListContainerDataSource* source, const eng::Size& viewSize,
                                        eng::Node* container, bool onTop);
    bool initWithViewSize(const eng::Size& viewSize, eng::Node* container = nullptr);

    virtual QZAdaptListContainerDataSource* getDataSource() const { return _dataSource; }
    virtual void setDataSource(QZAdaptListContainerDataSource* source);
    virtual QZAdaptListContainerDelegate* getDelegate() const { return _delegate; }
    virtual void setDelegate(QZAdaptListContainerDelegate* delegate);

    // Recycles the rows that left the view, fills those that came in, tells the in-show handler
    // {self, topIndex, bottomIndex} (1-based) and, at rest between the ends with a snap pending, snaps.
    void scrollViewDidScroll(eng::ScrollView* view) override;
    void scrollViewDidZoom(eng::ScrollView*) override {}
    virtual void scrollViewLocationVerification() {}

    virtual bool getIsOnTop() const { return _onTop; }
    virtual void setIsOnTop(bool onTop) { _onTop = onTop; }
    virtual int getCellAdaptStage() const { return _adaptStage; }
    // 0 top, 1 bottom; other stages do not snap.
    virtual void setCellAdaptStage(int stage) { _adaptStage = stage; }
    virtual bool getIsAdaptCell() const { return _adaptCell; }
    virtual void setIsAdaptCell(bool adapt) { _adaptCell = adapt; }

    // Every cell to the free list, the content size again, the offset to the top (on top) or the bottom,
    // and the rows in view filled.
    void reloadData();
    // A new cell from the data source for a row that has one or is in view.
    void updateCellAtIndex(unsigned int index);
    // The content size from the data source, and the offset at the top (on top) or the bottom.
    void _updateContentSize();
    // Each slides, animated, so that an edge of the row at the view's top (bottom) edge lies on it.
    void adaptCellToTop();
    void adaptCellToBottom();

    // The row at a distance from the content's top, the running position cut to whole points at every
    // row; the gap after a row belongs to the next. -1 without items.
    int __IndexFromOffset(const eng::Point& offset);
    // The row at a point of the container node, within 0 and the last row.
    int _IndexFromOffset(const eng::Point& point);
    // (0, the distance of the row's top from the content's top).
    eng::Point __offsetFromIndex(unsigned int index);
    // The row's bottom-left corner in the container node; (0, 0) for a row without an item node.
    eng::Point _offsetFromIndex(unsigned int index);

    Cell* _cellWithIndex(unsigned int index) const;
    void _setIndexForCell(unsigned int index, Cell* cell);
    void _addCellIfNecessary(Cell* cell);
    void _moveCellOutOfSight(Cell* cell);
    // A free cell, autoreleased, or null.
    Cell* dequeueCell();
    // (top index, bottom index), 0-based, of the last scroll report.
    eng::Point getInShowCells();
    // The cells in use, ordered by index once the next scroll report has run.
    const std::vector<eng::RefPtr<Cell>>& getUsedCells() const { return _usedCells; }
    std::size_t getFreeCellCount() const { return _freeCells.size(); }

    void registerInShowCellsFunc(eng::ScriptHandler handler) { _inShowHandler = std::move(handler); }
    void unregisterInShowCellsFunc() { _inShowHandler = eng::ScriptHandler(); }
    // Stored only.
    void registerItemCreateFunc(int index, eng::ScriptHandler handler);
    void unregisterItemCreateFunc() { _itemCreateHandler = eng::ScriptHandler(); }
    void setShieldTouchOutOfView(bool shield) { _shieldTouchOutOfView = shield; }

    // Touch ends are handled only while valid; becoming valid lets go of every touch held.
    void setValid(bool valid);
    bool isValid() const { return _valid; }

    // The engine's handler decides; where the touch began is kept in any case.
    bool onTouchBegan(eng::Touch* touch, eng::EventTouch* event) override;
    // A tap on a row tells the delegate; the touch is let go in any case.
    void onTouchEnded(eng::Touch* touch, eng::EventTouch* event) override;

    void handlePressLogic(eng::Touch* touch) override;
    void handleMoveLogic(eng::Touch* touch) override;
    void handleReleaseLogic(eng::Touch* touch) override;
    void interceptTouchEvent(int type, QZUIComponent* child, eng::Touch* touch) override;
    // Reports from components are intercepted, and go no further.
    void checkChildInfo(int type, eng::Node* child, eng::Touch* touch) override;

private:
    // The item's height, 0 for an index without an item node.
    float heightOf(QZArray* items, long index) const;
    float gap() const;
    unsigned int rowCount() const;
    void sortUsedCells();

    QZAdaptListContainerDataSource* _dataSource = nullptr;
    QZAdaptListContainerDelegate* _delegate = nullptr;
    bool _onTop = true;
    int _adaptStage = QZCellAdaptStageTop;
    bool _adaptCell = true;
    bool _cellsDirty = false;
    bool _adaptPending = true;
    std::optional<std::set<unsigned int>> _usedIndexes;
    std::vector<eng::RefPtr<Cell>> _usedCells;
    std::deque<eng::RefPtr<Cell>> _freeCells;
    int _topIndex = 0;
    int _bottomIndex = 0;
    eng::Point _inShowPoint;
    eng::ScriptHandler _itemCreateHandler;
    eng::ScriptHandler _inShowHandler;
    int _itemCreateIndex = 2147483647;
    bool _shieldTouchOutOfView = true;
    eng::Point _touchBegin;
    bool _valid = false;
    float _childDragThreshold = 5;
};
