#pragma once

#include "engine/controls/layer.h"
#include "engine/core/array.h"
#include "ui/core/qz_ui_component.h"
#include "ui/lists/item_selection.h"
#include "ui/lists/page_grid.h"
#include "ui/lists/qz_scroll_view.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

// What the paged tile list and the page view have in common: item nodes of a data list as a grid of
// rows x columns a page, the pages side by side in a horizontal scroll view onto a layer, snapping to
// whole pages; a row of page dots under them; item taps and page changes told to script handlers
// ({self, itemTapIndex} with the selection, and {self, currentPage, lastPage, tag}, from 1). Main thread.
class QZPagedGrid : public QZUIComponent {
public:
    ~QZPagedGrid() override;

    virtual bool getSelectabled() const { return _selection.selectable; }
    virtual void setSelectabled(bool selectable) { _selection.selectable = selectable; }
    virtual bool getIsupdateLayout() const { return _updateLayout; }
    virtual void setIsupdateLayout(bool update) { _updateLayout = update; }
    virtual bool getMultiSelectabled() const { return _selection.multiSelectable; }
    // Clears the selected indexes.
    virtual void setMultiSelectabled(bool multiSelectable);
    virtual int getNumOfPages() const { return _pages; }
    // Within 0 and the grid's most.
    virtual void setNumOfPages(int pages) { _pages = std::clamp(pages, 0, PageGrid::kMostCount); }
    virtual QZScrollView* getScrollView() const { return _scrollView.get(); }
    virtual void setScrollView(QZScrollView* view) { _scrollView = eng::RefPtr<QZScrollView>(view); }
    virtual eng::Layer* getScrollLayer() const { return _scrollLayer.get(); }
    virtual void setScrollLayer(eng::Layer* layer) { _scrollLayer = eng::RefPtr<eng::Layer>(layer); }
    virtual eng::Size getViewSize() const { return _grid.viewSize; }
    virtual void setViewSize(const eng::Size& size) { _grid.viewSize = size; }
    virtual std::string getUnSelected() const { return _unselectedImage; }
    virtual void setUnSelected(const std::string& image) { _unselectedImage = image; }
    // The control's selected state, besides the image of the selected dot.
    using QZUIComponent::setSelected;
    virtual std::string getSelected() const { return _selectedImage; }
    virtual void setSelected(const std::string& image) { _selectedImage = image; }
    virtual int getPageTabHeight() const { return _pageTabHeight; }
    virtual void setPageTabHeight(int height) { _pageTabHeight = height; }
    virtual int getPageTabitemGap() const { return _pageTabItemGap; }
    virtual void setPageTabitemGap(int gap) { _pageTabItemGap = gap; }
    virtual eng::Rect getSelRect() const { return _selectedRect; }
    virtual void setSelRect(const eng::Rect& rect) { _selectedRect = rect; }
    virtual eng::Rect getUnSelRect() const { return _unselectedRect; }
    virtual void setUnSelRect(const eng::Rect& rect) { _unselectedRect = rect; }
    // Counts below 1 are ignored.
    virtual int getRowCount() const { return _grid.rows; }
    virtual void setRowCount(int rows);
    virtual int getColCount() const { return _grid.columns; }
    virtual void setColCount(int columns);
    virtual float getItemGap() const { return _grid.itemGap; }
    virtual void setItemGap(float gap) { _grid.itemGap = gap; }
    // From 0.
    virtual int getCurrentPage() const { return _currentPage; }
    int getCurrentPageLua() const { return _currentPage + 1; }
    virtual bool getPageTabVisiable() const { return _pageTabVisible; }
    // True, once initialised, places the pages above the dots, adds another row of dots in the style
    // stored and lays out; false removes nothing.
    virtual void setPageTabVisiable(bool visible);
    virtual eng::Array* getDataList() const { return _dataList.get(); }
    // Lays nothing out.
    virtual void setDataList(eng::Array* data) { _dataList = eng::RefPtr<eng::Array>(data); }

    // Nothing for a zero view size.
    void calculateCellSize() { _grid.calculateCellSize(); }
    // Stores the margins of each page and lays out again.
    void setPadding(int x, int y);
    // Stores the style; with page tabs visible, places the pages above the dots, adds the dots and lays
    // out.
    void setPageTabStyle(const std::string& unselected, const std::string& selected, int tabHeight,
                         int tabItemGap, const eng::Rect& selectedRect, const eng::Rect& unselectedRect);
    // Registers the frames of the dots, then a row of dots, the first one selected.
    bool initScrollPoint(const std::string& unselected, const std::string& selected, int gap,
                         const eng::Rect& selectedRect, const eng::Rect& unselectedRect);
    // The current page's dot selected, then the layout when update layout is on.
    virtual void updateScrollPoint();
    // The current page and those beside it.
    void needLayout();
    // Settles on a page by how far the release was from the press (negative to the left): one page on
    // when it passes the page change distance, within the pages there are, the first one without any.
    void updateScrollPosition(float dx);
    // The entry animation of the first page, one item every 0.01 s.
    void loadAnimation();
    void singleAnimation(float seconds);
    bool recusiveNode(eng::Node*) { return true; }

    void registerItemTapScriptFunc(eng::ScriptHandler handler) { _itemTapHandler = std::move(handler); }
    void unregisterItemTapScriptFunc() { _itemTapHandler = eng::ScriptHandler(); }
    void registerPageChangeScriptFunc(eng::ScriptHandler handler) { _pageChangeHandler = std::move(handler); }
    void unregisterPageChangeScriptFunc() { _pageChangeHandler = eng::ScriptHandler(); }

protected:
    // The names of the dots' frames in the global cache, and the seconds after a page change before the
    // dots and the layout follow.
    QZPagedGrid(const char* selectedFrame, const char* unselectedFrame, float dotDelay);

    // The component, touch on, the grid and a scroll view onto a layer of all the pages, moving
    // sideways; false for a row or column count below 1.
    bool initGrid(eng::Array* data, const eng::Size& viewSize, int pages, int rows, int columns,
                  float itemGap, bool pageTabsVisible);
    // Without page tabs, the layout at once.
    void finishInit(bool pageTabsVisible);
    eng::ScrollView* innerView() const;
    // Where the data list holds the current page's first item.
    virtual long windowStart() const;
    virtual float changeDistance() const { return pageChangeDistance(_grid.viewSize.width); }
    // Puts the dots' images into the frame cache.
    virtual void registerDotFrames(const std::string& unselected, const std::string& selected,
                                   const eng::Rect& selectedRect, const eng::Rect& unselectedRect) = 0;
    // The items from `first` on the page; those of the current page are kept as its items.
    void layOutPage(int page, long first);
    void showDot(int page, bool selected);
    // After a page change from `last`: the handler, then the dots, or the layout. The dots follow the
    // dot delay after a settle, and at once after a jump, which then pauses for the dot delay.
    void pageChanged(int last, bool jumped);
    void recordPress(eng::Touch* touch);
    void recordRelease(eng::Touch* touch);
    // A tap at the touch on a cell of the current page tells the item-tap handler; the caller holds
    // this object.
    void tapAt(eng::Touch* touch);
    // The release point less the press point, across.
    float releaseDistance(eng::Touch* touch) const { return touch->getLocation().x - _pressPointGL.x; }
    bool releaseWasTap() const { return isPageTap(_pressPoint, _releasePoint, _pressTime, _releaseTime); }

    const char* const _selectedFrame;
    const char* const _unselectedFrame;
    const float _dotDelay;
    bool _updateLayout = true;
    int _pages = 5;
    eng::RefPtr<QZScrollView> _scrollView;
    eng::RefPtr<eng::Layer> _scrollLayer;
    std::string _unselectedImage;
    std::string _selectedImage;
    int _pageTabHeight = 300;
    int _pageTabItemGap = 0;
    eng::Rect _selectedRect;
    eng::Rect _unselectedRect;
    PageGrid _grid;
    int _currentPage = 0;
    bool _pageTabVisible = true;
    eng::RefPtr<eng::Array> _dataList;
    PageEntry _entry;
    eng::ScriptHandler _pageChangeHandler;
    eng::ScriptHandler _itemTapHandler;
    bool _initialised = false;
    ItemSelection _selection;
    std::vector<eng::RefPtr<eng::Node>> _currentPageItems;

private:
    void styleDots();

    eng::Point _pressPointGL;
    eng::Point _pressPoint;
    eng::Point _releasePoint;
    // Milliseconds of the engine's frame clock, which wraps around.
    std::uint32_t _pressTime = 0;
    std::uint32_t _releaseTime = 0;
};
