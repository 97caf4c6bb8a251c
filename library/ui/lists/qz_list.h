#pragma once

#include "engine-patches/qz_array.h"
#include "engine/controls/table_view.h"
#include "engine/script/script_handler.h"
#include "ui/core/qz_ui_component.h"
#include "ui/core/script_index.h"
#include "ui/lists/item_selection.h"
#include "ui/lists/qz_table_view.h"

#include <vector>

// The scripts' list: a column (or a row) of item nodes that the script has built and put into an array,
// shown in a table view of the view size with cells of the cell size. The cells are empty containers;
// as the table recycles them, the list moves the item node of each index into the cell that shows it,
// tagged 100, so that each item lives in at most one cell and keeps its own state. A tap on an item
// updates the selection and calls the item-tap handler with {self, itemTapIndex} and, while the list is
// selectable, {selectedIndexes} or {selectedIndex, lastSelectedIndex}, all counted from 1. Main thread.
//
// The list is the table's data source and delegate; every table it serves forgets it when it goes, so a
// table that a script still holds asks nothing of it.
class QZList : public QZUIComponent, public eng::TableViewDataSource, public eng::TableViewDelegate {
public:
    // The tag of an item node inside its cell.
    static constexpr int kItemTag = 100;

    QZList();
    ~QZList() override;
    // Null when init fails.
    static QZList* create(QZArray* list, const eng::Size& viewSize, const eng::Size& cellSize, int direction);
    bool init() override { return QZUIComponent::init(); }
    // Direction 0 horizontal, 1 vertical, 2 both; the table is loaded and shows item 0 at the top.
    virtual bool init(QZArray* list, const eng::Size& viewSize, const eng::Size& cellSize, int direction);

    void scrollViewDidScroll(eng::ScrollView*) override {}
    void scrollViewDidZoom(eng::ScrollView*) override {}
    void tableCellTouched(eng::TableView* table, eng::TableViewCell* cell) override;
    eng::Size cellSizeForTable(eng::TableView*) override { return _cellSize; }
    eng::TableViewCell* tableCellAtIndex(eng::TableView* table, long index) override;
    long numberOfCellsInTableView(eng::TableView* table) override;

    virtual bool getIsTouchPentrate() const { return _touchPenetrate; }
    virtual void setIsTouchPentrate(bool penetrate) { _touchPenetrate = penetrate; }
    virtual bool getSelectabled() const { return _selection.selectable; }
    virtual void setSelectabled(bool selectable) { _selection.selectable = selectable; }
    virtual bool getMultiSelectabled() const { return _selection.multiSelectable; }
    // Clears the selected indexes, whether the flag changes or not.
    virtual void setMultiSelectabled(bool multiSelectable);
    virtual bool getReverseOrder() const { return _reverseOrder; }
    // Back to front, for direction 2 only; true reloads the table.
    virtual void setReverseOrder(bool reverse);
    virtual QZArray* getDataList() const { return _dataList.get(); }
    // Shows after reloadData.
    virtual void setDataList(QZArray* list);
    virtual QZTableView* getTableView() const { return _tableView.get(); }
    // Neither adds it as a child nor makes the list its data source.
    virtual void setTableView(QZTableView* view) { _tableView = eng::RefPtr<QZTableView>(view); }
    // The three setters store only: the table keeps what it got at init.
    virtual eng::Size getViewSize() const { return _viewSize; }
    virtual void setViewSize(const eng::Size& size) { _viewSize = size; }
    virtual eng::Size getCellSize() const { return _cellSize; }
    virtual void setCellSize(const eng::Size& size) { _cellSize = size; }
    virtual int getDirection() const { return _direction; }
    virtual void setDirection(int direction) { _direction = direction; }

    void reloadData();
    void updateCellAtIndex(int index);
    // Scrolls so that the item's leading edge (atStart) or trailing edge lies at the view's edge.
    void setCurrentIndex(int index, bool animated, bool atStart);
    void setCurrentIndexLua(int index, bool animated, bool atStart) {
        setCurrentIndex(fromScriptIndex(index), animated, atStart);
    }
    // While selectable: no selection. The tapped index stays.
    void resetAllIndex();

    void setContentSize(const eng::Size& size) override { QZUIComponent::setContentSize(size); }
    // Places the view's rectangle so that the node's anchor lies at the point.
    void setPosition(const eng::Point& position) override;
    void setAnchorPoint(const eng::Point& anchor) override;
    // The table's own listener swallows alike.
    void setSwallow(bool swallow) override;

    void registerItemTapScriptFunc(eng::ScriptHandler handler) { _itemTapHandler = std::move(handler); }
    void unregisterItemTapScriptFunc() { _itemTapHandler = eng::ScriptHandler(); }

    // Handed to the table view; 0-based, but for moveCellLua.
    void registerIntervalScriptFunc(int interval, eng::ScriptHandler handler);
    void unregisterIntervalScriptFunc();
    void loadAnimation();
    eng::Point getInShowCell() const;
    void setInsetRatio(float ratio);
    void scrollToTop(bool animated);
    void scrollToBottom(bool animated);
    void moveCell(int from, int to);
    void moveCellLua(int from, int to) { moveCell(fromScriptIndex(from), fromScriptIndex(to)); }
    bool recusiveNode(eng::Node*) { return true; }
    void scrollViewLocationVerification() {}

    void onEnter() override;
    void onExit() override;

    // The last tap's item and the selection, from 0 (-1 for none); the multiple one from 1.
    int getTappedIndex() const { return _selection.tappedIndex; }
    int getSelectedIndex() const { return _selection.selectedIndex; }
    int getLastSelectedIndex() const { return _selection.lastSelectedIndex; }
    const std::vector<int>& getSelectedIndexes() const { return _selection.selectedIndexes; }

private:
    bool reversed() const { return _reverseOrder && _direction == 2; }

    bool _touchPenetrate = true;
    ItemSelection _selection;
    bool _reverseOrder = false;
    eng::RefPtr<QZArray> _dataList;
    // Also a child of the list.
    eng::RefPtr<QZTableView> _tableView;
    eng::Size _viewSize;
    eng::Size _cellSize;
    int _direction = 0;
    unsigned int _cellCount = 0;
    eng::ScriptHandler _itemTapHandler;
    eng::Point _position;
};
