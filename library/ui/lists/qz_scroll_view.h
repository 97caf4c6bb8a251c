#pragma once

#include "engine/controls/scroll_view.h"
#include "engine/script/script_handler.h"
#include "ui/core/qz_ui_component.h"
#include "ui/lists/qz_ui_scroll_interface.h"

// The general scroll component: an engine scroll view, the inner view, onto a layer of the caller's,
// which takes over the drags that begin on widgets inside it once the finger has moved more than the
// drag threshold from where the widget's touch began. After each such drag is released it calls its
// scroll-ended handler with {self}. It has no touch listener of its own: touches that begin on an empty
// part reach the inner view through the inner view's own. Main thread.
class QZScrollView : public QZUIComponent, public eng::ScrollViewDelegate, public QZUIScrollInterface {
public:
    QZScrollView();
    ~QZScrollView() override;
    static QZScrollView* create(eng::Layer* layer, const eng::Size& viewSize, const eng::Size& contentSize,
                                float insetRatio);
    bool init() override { return QZUIComponent::init(); }
    // The inner view, of the view size and inset ratio, onto the layer, moving both ways, is the
    // component's child at (0, 0); the content size is then set as setContentSize does.
    bool init(eng::Layer* layer, const eng::Size& viewSize, const eng::Size& contentSize, float insetRatio);

    void scrollViewDidScroll(eng::ScrollView*) override {}
    void scrollViewDidZoom(eng::ScrollView*) override {}

    // Each hands the touch to the inner view, with no event, while the inner view's touch is on.
    void handlePressLogic(eng::Touch* touch) override;
    void handleMoveLogic(eng::Touch* touch) override;
    // Then calls the scroll-ended handler.
    void handleReleaseLogic(eng::Touch* touch) override;
    // A press presses, a move further than the threshold from the child's start moves, and a release or
    // a cancel releases.
    void interceptTouchEvent(int type, QZUIComponent* child, eng::Touch* touch) override;
    // Reports from components are intercepted; every report then goes on to the parent.
    void checkChildInfo(int type, eng::Node* child, eng::Touch* touch) override;

    virtual eng::ScrollView* getScrollView() const { return _view.get(); }
    // Neither setter moves any node in the scene. A view let go no longer reports to this component.
    virtual void setScrollView(eng::ScrollView* view);
    virtual eng::Layer* getScrollLayer() const { return _layer.get(); }
    virtual void setScrollLayer(eng::Layer* layer) { _layer = eng::RefPtr<eng::Layer>(layer); }

    // Raised to the view size on each axis and given to the inner view; not stored without one.
    void setContentSize(const eng::Size& size) override;
    // The inner view's.
    eng::Size getContentSize() const override;
    // Gives the inner view the stored content size again, not raised to the new view size.
    void setViewSize(const eng::Size& size);
    eng::Size getViewSize() const;
    // Takes effect on the bounce limits through the stored content size, given again.
    void setInsetRatio(float ratio);
    // 0 horizontal, 1 vertical, 2 both.
    void setDirection(int direction);
    void setContentOffset(const eng::Point& offset, bool animated = false);
    // Kept for the position only: the node's own anchor does not change.
    void setAnchorPoint(const eng::Point& anchor) override { _anchor = anchor; }
    // Places the view's rectangle so that the anchor lies at the point.
    void setPosition(const eng::Point& position) override;
    // The inner view's touch handling.
    void setTouchEnabled(bool enabled) override;
    void setTapEnabled(bool enabled) override;
    // Stops the inner view's sliding and settling.
    void updateTouchEvent();
    bool recusiveNode(eng::Node*) { return true; }
    void scrollViewLocationVerification() {}

    // A handler replaces the last one; none releases it.
    void registerScrollEndedScriptFunc(eng::ScriptHandler handler) {
        _scrollEndedHandler = std::move(handler);
    }
    void unregisterScrollEndedScriptFunc() { _scrollEndedHandler = eng::ScriptHandler(); }
    void executeScrollEndedFunc();

    // Only when called by code: the component has no listener.
    void onTouchEnded(eng::Touch* touch, eng::EventTouch* event) override;
    void onTouchCancelled(eng::Touch*, eng::EventTouch*) override {}

private:
    eng::RefPtr<eng::ScrollView> _view;
    eng::RefPtr<eng::Layer> _layer;
    eng::Point _anchor;
    eng::Size _contentSize;
    // Points from the child's start, which a move must pass before the content follows.
    float _dragThreshold = 5;
    eng::ScriptHandler _scrollEndedHandler;
};
