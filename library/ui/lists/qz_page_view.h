#pragma once

#include "ui/core/script_index.h"
#include "ui/lists/qz_paged_grid.h"

// All the item nodes of an array as a grid of rows x columns a page, page p showing the items from
// p x rows x columns on, the pages side by side. The content does not follow the finger: when it lifts
// far enough left or right of its press one page turns, with an animated scroll. Under the pages it may
// show a row of page dots. Taps and swipes count only while the view is visible and in the scene.
// Main thread.
class QZPageView : public QZPagedGrid {
public:
    QZPageView();
    // Null when a row or column count is below 1.
    static QZPageView* create(eng::Array* data, const eng::Size& viewSize, int rows, int columns,
                              float itemGap, bool pageTabsVisible);
    bool init() override { return QZUIComponent::init(); }
    // Touch on, the grid, as many pages as the items fill, and a scroll view onto a layer of all of them
    // whose own touch is off. With page tabs nothing is laid out until setPageTabStyle gives their style.
    // False for a row or column count below 1.
    virtual bool init(eng::Array* data, const eng::Size& viewSize, int rows, int columns, float itemGap,
                      bool pageTabsVisible);

    // Stores the flag only: the listener stays as it is.
    void setTapEnabled(bool enabled) override { _tapEnabled = enabled; }
    bool getTapEnabled() const override { return _tapEnabled; }
    // Turns one page at most, as a swipe of half the view width and a point would: from page 0 to
    // page 1, or from any other page back to page 0.
    virtual void setCurrentPage(int page);
    // As setCurrentPage, from 1.
    void setCurrentPageLua(int page) { setCurrentPage(fromScriptIndex(page)); }
    void pageLayout(int page) { layOutPage(page, static_cast<long>(page) * _grid.perPage()); }
    void setValid(bool valid) { _valid = valid; }
    bool isValid() const { return _valid; }

    void onEnter() override;
    void onExit() override;
    bool onTouchBegan(eng::Touch* touch, eng::EventTouch* event) override;
    void onTouchMoved(eng::Touch*, eng::EventTouch*) override {}
    void onTouchEnded(eng::Touch* touch, eng::EventTouch* event) override;
    void onTouchCancelled(eng::Touch* touch, eng::EventTouch* event) override;

private:
    // Replacing any frames of the same names.
    void registerDotFrames(const std::string& unselected, const std::string& selected,
                           const eng::Rect& selectedRect, const eng::Rect& unselectedRect) override;

    bool _tapEnabled = true;
    bool _valid = false;
};
