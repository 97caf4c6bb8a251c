#pragma once

#include "ui/core/qz_ui_component.h"

class QZPageTileList;

// A component that serves one paged tile list: it claims the touches that fall outside the list's view
// (and not outside an enclosing scroll view), and hands them to the layer's own handling, the script's
// touch handler. The list is retained, so that a layer that outlives it never reaches a freed one.
// Main thread.
class TouchLayer : public QZUIComponent {
public:
    TouchLayer();
    ~TouchLayer() override;
    static TouchLayer* create(const eng::Size& size, QZPageTileList* list);
    bool init() override { return QZUIComponent::init(); }
    // Touch on, the content of that size. Always true.
    virtual bool init(const eng::Size& size, QZPageTileList* list);

    virtual QZPageTileList* getPageTileList() const;
    virtual void setPageTileList(QZPageTileList* list);

    // The list's inside test; false without a list.
    bool isTouchInside(eng::Touch* touch) override;
    bool onTouchBegan(eng::Touch* touch, eng::EventTouch* event) override;
    void onTouchMoved(eng::Touch* touch, eng::EventTouch* event) override;
    void onTouchEnded(eng::Touch* touch, eng::EventTouch* event) override;
    void onTouchCancelled(eng::Touch*, eng::EventTouch*) override {}

private:
    eng::RefPtr<QZPageTileList> _list;
};
