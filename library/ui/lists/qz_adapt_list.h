#pragma once

#include "engine-patches/qz_array.h"
#include "ui/core/qz_ui_component.h"
#include "ui/lists/qz_adapt_list_container.h"

// The list of rows of different heights that scripts build, such as a message history: an array of item
// nodes shown one per row, each row as tall as its item, in an adaptive container that is its child and
// whose data source and delegate it is. The cell that shows a row holds its item node as the child of
// tag 100. Taps on rows are the item nodes' own business. Main thread.
class QZAdaptList : public QZUIComponent,
                    public QZAdaptListContainerDataSource,
                    public QZAdaptListContainerDelegate {
public:
    // The tag of a cell's item node.
    static constexpr int kItemTag = 100;

    QZAdaptList() = default;
    ~QZAdaptList() override;
    // Null when the component cannot be made. The content starts at its top when onTop, else at its
    // bottom.
    static QZAdaptList* create(QZArray* items, const eng::Size& viewSize, float gap, bool onTop);
    bool init() override { return QZUIComponent::init(); }
    virtual bool init(QZArray* items, const eng::Size& viewSize, float gap, bool onTop);

    // The item array's count; 0 without one.
    unsigned int numberOfCellsInAdaptList(QZAdaptListContainer* container) override;
    // (view width, the rows and the gaps between them, cut to whole points row by row).
    eng::Size ContentSizeForAdaptList(QZAdaptListContainer* container) override;
    void AdaptListCellTouched(QZAdaptListContainer*, eng::TableViewCell*) override {}
    // A free cell of the container, or a new one, holding the item node of that index; an empty new
    // cell for an index without one.
    eng::TableViewCell* AdaptListCellAtIndex(QZAdaptListContainer* container, unsigned int index) override;
    float itemGap() override { return _itemGap; }
    void scrollViewDidScroll(eng::ScrollView*) override {}
    void scrollViewDidZoom(eng::ScrollView*) override {}

    virtual eng::Size getViewSize() const { return _viewSize; }
    // Negative sides become 0; also the container's view size and this node's content size.
    virtual void setViewSize(const eng::Size& size);
    virtual float getItemGap() const { return _itemGap; }
    virtual void setItemGap(float gap) { _itemGap = gap; }
    QZArray* getDataList() override { return _items.get(); }
    // Null keeps the array held. The container is not reloaded.
    virtual void setDataList(QZArray* items);
    virtual QZAdaptListContainer* getAdaptList() const { return _container.get(); }
    virtual void setAdaptList(QZAdaptListContainer* container);
    virtual bool getReloadEndReturn() const { return _reloadEndReturn; }
    // The next reload keeps the distance between the view's top and the content's top.
    virtual void setReloadEndReturn(bool keep) { _reloadEndReturn = keep; }

    void scrollToTop(bool animated);
    void scrollToBottom(bool animated);
    // Row i's top on the view's top edge (toTop), or its bottom on the view's bottom edge; not clamped.
    void scrollToIndex(int index, bool toTop, bool animated);
    void reloadData();
    void isAdaptCell(bool adapt);
    void setCellAdaptStage(int stage);
    int getCellAdaptStage() const;
    eng::Point getInShowCells();
    void registerInShowCellsFunc(eng::ScriptHandler handler);
    void unregisterInShowCellsFunc();
    void registerItemCreateFunc(int index, eng::ScriptHandler handler);
    void unregisterItemCreateFunc();
    void setShieldTouchOutOfView(bool shield);
    // Does nothing.
    void scrollViewLocationVerification() {}

    // The container takes touch ends only while the list is in a running scene.
    void onEnter() override;
    void onExit() override;

private:
    eng::Size _viewSize;
    float _itemGap = 0;
    eng::RefPtr<QZArray> _items;
    eng::RefPtr<QZAdaptListContainer> _container;
    bool _reloadEndReturn = false;
};
