#pragma once

#include "engine/controls/layer.h"
#include "engine/script/script_handler.h"
#include "ui/core/qz_ui_component.h"
#include "ui/lists/qz_scroll_view.h"

// A ticker: an item node runs from the right edge of a fixed-size view to the left until it has left the
// view, a given number of times, clipped by a scroll view that takes no touches. At each pass's end both
// handlers run, the scroll-start one and then the scroll-end one, each with {self}. Main thread.
class QZMarquee : public QZUIComponent {
public:
    // Autoreleased; null when it cannot be made.
    static QZMarquee* create(const eng::Size& viewSize, float speed);
    bool init() override { return QZUIComponent::init(); }
    // The view: a scroll view of that size over a layer of that size, at the marquee's origin; the
    // marquee takes the size too.
    bool init(const eng::Size& viewSize, float speed);

    // The item, retained, starts 10 points inside the view's right edge; an earlier one stays in the
    // layer. Passes are counted from where they stand.
    void addItem(eng::Node* item, int repeatCount);
    // Empties the layer and forgets the item; the argument is not used.
    void removeItem(eng::Node* item);
    // Points per frame times 60, whatever the frame's length.
    void setScrollSpeed(float speed) { _scrollSpeed = speed; }
    float getScrollSpeed() const { return _scrollSpeed; }
    // updatePos in every frame, or no more; unregisterSchedule also counts the passes from 0 again.
    void startScroll();
    void stopScroll();
    void unregisterSchedule();
    bool isScrolling() const;
    // One frame's move of the item; nothing without one.
    void updatePos(float elapsed);
    int getPassCount() const { return _passCount; }
    int getRepeatCount() const { return _repeatCount; }
    eng::Node* getItem() const { return _item.get(); }
    QZScrollView* getScrollView() const { return _scrollView.get(); }
    eng::Layer* getLayer() const { return _layer.get(); }

    // A handler replaces the last one; none releases it.
    void registerScrollStartFunc(eng::ScriptHandler handler) { _scrollStartHandler = std::move(handler); }
    void unregisterScrollStartFunc() { _scrollStartHandler = eng::ScriptHandler(); }
    int getScrollStartFunc() const { return _scrollStartHandler.getId(); }
    void registerScrollEndScriptFunc(eng::ScriptHandler handler) { _scrollEndHandler = std::move(handler); }
    void unregisterScrollEndFunc() { _scrollEndHandler = eng::ScriptHandler(); }
    int getScrollEndScriptFunc() const { return _scrollEndHandler.getId(); }
    // Calls the marquee's handler of that id with {self}; an id it does not hold calls nothing.
    void executeScriptFunc(int handler);

private:
    float viewWidth() const;

    eng::ScriptHandler _scrollStartHandler;
    eng::ScriptHandler _scrollEndHandler;
    eng::RefPtr<QZScrollView> _scrollView;
    eng::RefPtr<eng::Layer> _layer;
    eng::RefPtr<eng::Node> _item;
    float _scrollSpeed = 0;
    int _repeatCount = 0;
    int _passCount = 0;
};
