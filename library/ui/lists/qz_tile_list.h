#pragma once

#include "engine-patches/qz_array.h"
#include "engine/core/geometry.h"
#include "ui/core/qz_ui_component.h"
#include "ui/lists/item_selection.h"
#include "ui/lists/qz_tile_list_container.h"

#include <vector>

// The grid list that scripts build over an array of item nodes: equal cells in lines of a fixed number
// of items, scrolling by rows (vertical) or columns (horizontal). It owns a grid container, serves as its
// data source and delegate, and moves each item node into the cell that shows its index. A tap calls the
// item-tap handler with {self, itemTapIndex}, and, when selectable, {selectedIndex, lastSelectedIndex}
// or, with multi-selection, {selectedIndexes}; all indexes there are 1-based. Main thread.
//
// A line's extent plus the gap must be at least 1 and a line must hold at least one item: creation
// fails, and setters ignore values, that break either.
class QZTileList : public QZUIComponent,
                   public QZTileListContainerDataSource,
                   public QZTileListContainerDelegate {
public:
    QZTileList();
    ~QZTileList() override;
    // A zero width or height of the view answers null.
    static QZTileList* create(QZArray* items, const eng::Size& viewSize, float lineExtent, float count,
                              float gap, bool banding);
    // Direction 0 horizontal, 1 vertical.
    static QZTileList* create(QZArray* items, const eng::Size& viewSize, float lineExtent, float count,
                              float gap, int direction, bool banding);
    bool init() override { return QZUIComponent::init(); }
    virtual bool init(QZArray* items, const eng::Size& viewSize, float lineExtent, float count, float gap,
                      bool banding);
    virtual bool init(QZArray* items, const eng::Size& viewSize, float lineExtent, float count, float gap,
                      int direction, bool banding);

    void scrollViewDidScroll(eng::ScrollView*) override {}
    void scrollViewDidZoom(eng::ScrollView*) override {}
    void tileListCellTouched(QZTileListContainer* container, eng::TableViewCell* cell) override;
    eng::Size cellSizeForTileList(QZTileListContainer* container) override;
    eng::TableViewCell* TileListCellAtIndex(QZTileListContainer* container, unsigned int index) override;
    unsigned int numberOfCellsInTileList(QZTileListContainer* container) override;
    unsigned int rowHeightOrcolWidth(QZTileListContainer* container) override;
    unsigned int rowOrcolCount(QZTileListContainer* container) override;
    eng::Point itemGap(QZTileListContainer* container) override;
    eng::Size ContentSizeForTileList(QZTileListContainer* container) override;
    virtual void updateContentSizeForTileList();
    float IndexOffset(int index, QZHAlignmentType alignment, QZTileListContainer* container) override;
    void removeDataSourceAtIndex(QZTileListContainer* container, unsigned int index) override;

    virtual QZArray* getDataList() const { return _items.get(); }
    // The container is not reloaded.
    virtual void setDataList(QZArray* items);
    virtual bool getSelectabled() const { return _selection.selectable; }
    virtual void setSelectabled(bool selectable) { _selection.selectable = selectable; }
    virtual bool getMultiSelectabled() const { return _selection.multiSelectable; }
    // Empties the selection.
    virtual void setMultiSelectabled(bool multiSelectable);
    virtual QZTileListContainer* getTileList() const { return _container.get(); }
    virtual void setTileList(QZTileListContainer* container);
    virtual eng::Size getViewSize() const { return _viewSize; }
    // Also this node's content size; the container keeps its own.
    virtual void setViewSize(const eng::Size& size);
    virtual eng::Size getCellSize() const { return _cellSize; }
    virtual void setCellSize(const eng::Size& size) { _cellSize = size; }
    virtual float getrowHeightorcolWidth() const { return _lineExtent; }
    virtual void setrowHeightorcolWidth(float extent);
    virtual float getroworcolCount() const { return _count; }
    virtual void setroworcolCount(float count);
    virtual float getItemGap() const { return _gap; }
    virtual void setItemGap(float gap);
    virtual bool getIsBandingCapacity() const { return _banding; }
    virtual void setIsBandingCapacity(bool banding) { _banding = banding; }
    virtual int getScrollViewDirection() const { return _direction; }
    // The container keeps its direction.
    virtual void setScrollViewDirection(int direction) { _direction = direction; }

    void onEnter() override;
    void onExit() override;

    void resetAllIndex();
    // 0-based; the tap index stays.
    void setSelectedIndex(unsigned int index);
    void executeScriptFunc();

    void registerItemTapScriptFunc(eng::ScriptHandler handler) { _itemTapHandler = std::move(handler); }
    void unregisterItemTapScriptFunc() { _itemTapHandler = eng::ScriptHandler(); }
    void registerItemCreateFunc(int index, eng::ScriptHandler handler);
    void unregisterItemCreateFunc();
    void registerScrollEndedScriptFunc(eng::ScriptHandler handler);
    void unregisterScrollEndedScriptFunc();
    void registerHideScriptFunc(eng::ScriptHandler handler);
    void unregisterHideSriptFunc();

    void updateCellAtIndex(int index);
    void insertCellAtIndex(unsigned int index);
    void removeCellAtIndex(unsigned int index);
    void reloadData();
    void loadAnimation();
    void setInsetRatio(float ratio);
    void setIsUnlimitedScroll(bool unlimited);
    void setUnlimitedScrollIndex(int headTrigger, int headTarget, int tailTrigger, int tailTarget);
    eng::Point getInShowCell();

    // Scrolls the line of the 0-based item into view, as IndexOffset places it.
    void setCurrentIndex(int index, bool animated, QZHAlignmentType alignment);
    // The 1-based item's line at the view's start edge when scroll is true; the visible range is
    // refreshed in any case.
    void setCurrentIndexLua(int index, bool animated, bool scroll);

    bool recusiveNode(eng::Node* node);
    void replaceObjects(int, const eng::Array*) {}
    void scrollViewLocationVerification() {}

    int getTapIndex() const { return _selection.tappedIndex; }
    int getSelectedIndex() const { return _selection.selectedIndex; }
    int getLastSelectedIndex() const { return _selection.lastSelectedIndex; }

private:
    // The number of items that sizes count.
    unsigned int itemsCounted() const;
    // The most items a line holds.
    static constexpr int kMostCount = 10000;
    // A count of items a line from 1 to the most, whose whole part the lines hold.
    static bool validGrid(float lineExtent, float count, float gap) {
        return eng::wholeUpTo(count, kMostCount) >= 1 && lineExtent + gap >= 1;
    }
    // The offset that brings the 0-based line to the view's start edge, never past the content's end.
    float lineOffset(unsigned int line) const;

    eng::RefPtr<QZArray> _items;
    ItemSelection _selection;
    eng::RefPtr<QZTileListContainer> _container;
    eng::Size _viewSize;
    eng::Size _cellSize;
    float _lineExtent = 0;
    float _count = 0;
    float _gap = 0;
    bool _banding = false;
    int _direction = 1;
    unsigned int _capacity = 0;
    eng::ScriptHandler _itemTapHandler;
};
