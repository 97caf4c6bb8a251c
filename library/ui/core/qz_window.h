#pragma once

#include "ui/core/qz_ui_component.h"

namespace eng {
class ColorLayer;
}

class QZButton;

// A dialog panel: a background, an optional title with an optional title background, an optional close
// button, an optional dark veil over the whole screen, and a content node that takes every child added
// to the window. The content lies half a window to the lower left of the background. The window claims
// the touches in its content, or every touch with the veil, and swallows them. Closing is the script's:
// the window only reports the request, with {self, index, tag}. Main thread.
class QZWindow : public QZUIComponent {
public:
    QZWindow();
    ~QZWindow() override;
    // Null when init fails.
    static QZWindow* create(const eng::Size& size, eng::Node* background, eng::Node* titleLabel,
                            QZButton* closeButton, bool withMask, eng::Node* titleBg);
    // The component's initialisation, then the parts in place of any earlier ones: the content node, the
    // background, the title background and the title, the veil, the close button (only with a
    // background), the size, and the window's own one-by-one touch listener.
    bool init(const eng::Size& size, eng::Node* background, eng::Node* titleLabel, QZButton* closeButton,
              bool withMask, eng::Node* titleBg);
    bool init() override { return init({}, nullptr, nullptr, nullptr, false, nullptr); }

    virtual eng::Node* getBackground() const { return _background.get(); }
    virtual QZButton* getCloseButton() const;
    virtual eng::Node* getTitleLabel() const { return _titleLabel.get(); }
    virtual eng::Node* getTitleBg() const { return _titleBg.get(); }
    // Free for scripts; all bits set at first.
    virtual unsigned int getIndex() const { return _index; }
    virtual void setIndex(unsigned int index) { _index = index; }
    virtual eng::ColorLayer* getMaskLayer() const;
    // Only stores.
    virtual void setMaskLayer(eng::ColorLayer* layer);

    void setAdaptCloseButtonPosition(bool adapt) { _adaptCloseButton = adapt; }
    bool isAdaptCloseButtonPosition() const { return _adaptCloseButton; }
    void setAdaptTitlePosition(bool adapt) { _adaptTitle = adapt; }
    bool isAdaptTitlePosition() const { return _adaptTitle; }
    void setAdaptTitleBgPosition(bool adapt) { _adaptTitleBg = adapt; }
    bool isAdaptTitleBgPosition() const { return _adaptTitleBg; }
    void showCloseButton(bool shown);
    // Places the background in the middle, and the title background, the title and the close button at
    // the top, those whose flags say so.
    void updataLayout();
    // The shield makes the window claim every touch.
    void setFullScreenShield(bool shield) override { _shield = shield; }
    bool getFullScreenShield() const { return _shield; }

    // The close handler. With a close button it is also the button's tap handler; without one it is
    // dropped at once, and close runs nothing.
    void registerCloseScriptFunc(eng::ScriptHandler handler);
    // Calls the close handler with {self, index, tag}; the window stays.
    void close();

    // The content node's children stand for the window's.
    void addChild(eng::Node* child, int localZOrder, int tag) override;
    using Node::addChild;
    // Of the content's children only: the window's own parts stay. A part still leaves the window by
    // its own removeFromParent.
    void removeChild(eng::Node* child, bool withCleanup = true) override;
    void removeChildByTag(int tag, bool withCleanup = true);
    void removeAllChildren() { removeAllChildrenWithCleanup(true); }
    void removeAllChildrenWithCleanup(bool withCleanup);
    eng::Node* getChildByTag(int tag) const;
    const Children& getChildren() const;
    long getChildrenCount() const { return static_cast<long>(getChildren().size()); }
    void reorderChild(eng::Node* child, int localZOrder);

    // Also sizes the content node and the background, and moves the content node half of it to the
    // lower left; then lays out.
    void setContentSize(const eng::Size& size) override;
    // Whether the touch lies in the content node's bounds.
    bool isTouchInside(eng::Touch* touch) override;
    // As the layout, the title one point higher; the veil three screens large, one screen to the lower
    // left.
    void onEnter() override;

    bool onTouchBegan(eng::Touch* touch, eng::EventTouch* event) override;
    void onTouchMoved(eng::Touch* touch, eng::EventTouch* event) override;
    void onTouchEnded(eng::Touch* touch, eng::EventTouch* event) override;

protected:
    // A part of the window's own leaves the window; any other node leaves the content.
    void letGo(eng::Node* child, bool withCleanup) override;

private:
    void placeParts(float titleDrop);
    void detachParts();

    eng::RefPtr<eng::Node> _background;
    eng::RefPtr<QZButton> _closeButton;
    eng::RefPtr<eng::Node> _titleLabel;
    eng::RefPtr<eng::Node> _titleBg;
    unsigned int _index = ~0U;
    eng::RefPtr<eng::ColorLayer> _maskLayer;
    eng::ScriptHandler _closeHandler;
    eng::RefPtr<eng::Node> _content;
    bool _withMask = false;
    bool _adaptCloseButton = true;
    bool _adaptTitleBg = true;
    bool _adaptTitle = true;
    bool _shield = false;
    eng::RefPtr<eng::EventListener> _windowListener;
};
