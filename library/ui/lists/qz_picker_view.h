#pragma once

#include "ui/core/qz_ui_component.h"
#include "ui/lists/qz_tile_list.h"

// A 12-hour time picker: two columns side by side that scroll without end, the half days on the left and
// the hours 1 to 12 on the right, each a vertical tile list of rows 52 points high that wraps around to
// the middle copy of its items. Scripts read the choice through the two lists. Main thread.
class QZPickerView : public QZUIComponent {
public:
    // Autoreleased; null when it cannot be made.
    static QZPickerView* create(const eng::Size& size);
    bool init() override { return QZUIComponent::init(); }
    // The size is also the content size. Each column is half the width and the whole height; touch
    // comes on.
    virtual bool init(const eng::Size& size);
    // Builds both columns, in place of any it has.
    void initListView();

    // The setters retain the new value before releasing the old one, and move nothing.
    virtual eng::Size getViewSize() const { return _viewSize; }
    virtual void setViewSize(const eng::Size& size) { _viewSize = size; }
    virtual eng::Size getListViewSize() const { return _listViewSize; }
    virtual void setListViewSize(const eng::Size& size) { _listViewSize = size; }
    virtual QZTileList* getNoonList() const { return _noonList.get(); }
    virtual void setNoonList(QZTileList* list) { _noonList = eng::RefPtr<QZTileList>(list); }
    virtual QZTileList* getTimeList() const { return _timeList.get(); }
    virtual void setTimeList(QZTileList* list) { _timeList = eng::RefPtr<QZTileList>(list); }

private:
    // A column of cells showing `text(i)`, at x, scrolled to its third item in the middle and wrapping
    // by the four indexes; null for a view size with no area.
    template <class Text>
    eng::RefPtr<QZTileList> makeColumn(int cells, Text text, float x, const int (&wrap)[4]);

    eng::Size _viewSize;
    eng::Size _listViewSize;
    eng::RefPtr<QZTileList> _noonList;
    eng::RefPtr<QZTileList> _timeList;
};
