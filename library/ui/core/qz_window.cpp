/*
 * Assembles a dialog panel from the parts handed in and keeps two sets of children apart. The
 * parts and the content node hang directly under the window through the qualified Node:: calls,
 * while the public child methods work on the content node once init has made it. init swaps the
 * parts, then calls setContentSize, which sizes the background and the content and lays the parts
 * out; onEnter lays them out again and stretches the veil. The shield or the content's bounds
 * decide which touches are claimed.
 */
#include "ui/core/qz_window.h"

#include "engine-patches/qz_map.h"
#include "engine/controls/color_layer.h"
#include "engine/core/director.h"
#include "engine/input/touch.h"
#include "engine/input/touch_listener.h"
#include "ui/core/qz_button.h"

namespace {

constexpr int kContentZOrder = 10;
constexpr int kBackgroundZOrder = -10;
constexpr int kMaskZOrder = -100;
constexpr int kCloseButtonZOrder = 10;
constexpr std::uint8_t kMaskOpacity = 127;

// Takes a part out of the parent it has, then drops the window's reference. A child of the window is
// left alone, as the window's own destruction lets its children go.
template <class Part>
void safeRelease(const eng::Node* window, eng::RefPtr<Part>& part) {
    if (part && part->getParent() && part->getParent() != window) {
        part->removeFromParent();
    }
    part = eng::RefPtr<Part>();
}

} // namespace

QZWindow::QZWindow() = default;

QZWindow::~QZWindow() {
    safeRelease(this, _closeButton);
    safeRelease(this, _content);
    safeRelease(this, _background);
    safeRelease(this, _titleLabel);
    safeRelease(this, _maskLayer);
    safeRelease(this, _titleBg);
}

QZWindow* QZWindow::create(const eng::Size& size, eng::Node* background, eng::Node* titleLabel,
                           QZButton* closeButton, bool withMask, eng::Node* titleBg) {
    // The local reference lets go of the window on return, so a failed init leaves nothing behind.
    auto window = eng::makeRef<QZWindow>();
    return window->init(size, background, titleLabel, closeButton, withMask, titleBg)
               ? eng::autoreleased(window)
               : nullptr;
}

QZButton* QZWindow::getCloseButton() const {
    return _closeButton.get();
}

eng::ColorLayer* QZWindow::getMaskLayer() const {
    return _maskLayer.get();
}

void QZWindow::setMaskLayer(eng::ColorLayer* layer) {
    _maskLayer = eng::RefPtr<eng::ColorLayer>(layer);
}

// Node::removeChild is named outright because the window's own removeChild would look in the
// content, where no part lies. A part that has moved to another parent stays there. The fields
// keep their references until init replaces them.
void QZWindow::detachParts() {
    for (eng::Node* part :
         {_content.get(), _background.get(), _titleBg.get(), _titleLabel.get(),
          static_cast<eng::Node*>(_maskLayer.get()), static_cast<eng::Node*>(_closeButton.get())}) {
        if (part && part->getParent() == this) {
            Node::removeChild(part, true);
        }
    }
}

bool QZWindow::init(const eng::Size& size, eng::Node* background, eng::Node* titleLabel,
                    QZButton* closeButton, bool withMask, eng::Node* titleBg) {
    if (!QZUIComponent::init()) {
        return false;
    }
    // This comes while the fields still name the earlier parts; once they are overwritten, nothing
    // here could find those parts to take them off.
    detachParts();
    // A part that holds the window is not taken.
    const auto usable = [this](auto* part) { return part && part->canMoveUnder(this) ? part : nullptr; };
    background = usable(background);
    titleLabel = usable(titleLabel);
    titleBg = usable(titleBg);
    closeButton = usable(closeButton);
    // An argument may be an earlier part that only a field still holds, such as the old title
    // passed as the new background. These references keep it alive while the fields are
    // overwritten one after another.
    const eng::RefPtr<eng::Node> keptBackground(background);
    const eng::RefPtr<eng::Node> keptTitle(titleLabel);
    const eng::RefPtr<eng::Node> keptTitleBg(titleBg);
    const eng::RefPtr<QZButton> keptClose(closeButton);
    _background = keptBackground;
    _closeButton = keptClose;
    _titleLabel = keptTitle;
    _titleBg = keptTitleBg;
    _withMask = withMask;
    // A second init without a mask must not go on claiming every touch. A shield set before init
    // is lost here as well.
    _shield = false;
    _maskLayer = eng::RefPtr<eng::ColorLayer>();

    // The qualified addChild matters: the window's own would put the part into the content as soon
    // as that exists.
    const auto attach = [this](eng::Node* part, int localZOrder) {
        if (!part) {
            return;
        }
        if (part->getParent()) {
            part->removeFromParent();
        }
        Node::addChild(part, localZOrder, part->getTag());
    };
    _content = eng::RefPtr<eng::Node>(eng::Node::create());
    _content->setPosition(-size.width / 2, -size.height / 2);
    Node::addChild(_content.get(), kContentZOrder, -1);
    attach(background, kBackgroundZOrder);
    // The title and its background keep the z order they arrive with, unlike the background and
    // the close button, which get fixed ones.
    if (titleBg) {
        attach(titleBg, titleBg->getLocalZOrder());
    }
    if (titleLabel) {
        attach(titleLabel, titleLabel->getLocalZOrder());
    }
    if (withMask) {
        _maskLayer = eng::RefPtr<eng::ColorLayer>(eng::ColorLayer::create({0, 0, 0, kMaskOpacity}));
        Node::addChild(_maskLayer.get(), kMaskZOrder, _maskLayer->getTag());
        _shield = true;
    }
    // Without a background the button is not put under the window, but the field still holds it,
    // so getCloseButton returns it and a close handler can be registered.
    if (closeButton && background) {
        attach(closeButton, kCloseButtonZOrder);
    }
    // This needs the parts in place: it sizes the content and the background and then positions
    // the rest.
    setContentSize(size);
    setEnabled(true);
    // A repeated init keeps the first listener, so that the window does not listen twice.
    if (!_windowListener) {
        _windowListener = addTouchListener(TouchMode::OneByOne, true, 0, false);
        // It takes no cancelled touch: a cancel reaches the window only through the component's own.
        static_cast<eng::EventListenerTouchOneByOne&>(*_windowListener).onTouchCancelled = nullptr;
    }
    return true;
}

void QZWindow::showCloseButton(bool shown) {
    if (_closeButton) {
        _closeButton->setVisible(shown);
    }
}

// The title's top edge ends up titleDrop points below the window's: at 279 for a window 300 high
// and a drop of 21. The flags are read at each call, so changing one moves nothing until the next
// layout.
void QZWindow::placeParts(float titleDrop) {
    const eng::Size size = Node::getContentSize();
    if (_background) {
        _background->setPosition(size.width / 2, size.height / 2);
    }
    if (_adaptTitleBg && _titleBg) {
        _titleBg->setAnchorPoint({0.5F, 1});
        _titleBg->setPosition(size.width / 2, size.height);
    }
    if (_adaptTitle && _titleLabel) {
        _titleLabel->setAnchorPoint({0.5F, 1});
        _titleLabel->setPosition(size.width / 2, size.height - titleDrop);
    }
    if (_adaptCloseButton && _closeButton) {
        _closeButton->setAnchorPoint({0.5F, 0.5F});
        // The centre lies 4 points in from the right edge, and the button's top 5 points above the
        // window's. In a window of 400 x 300, a button 40 high is centred at (396, 285).
        _closeButton->setPosition(size.width - 4,
                                  size.height - _closeButton->getContentSize().height / 2 + 5);
    }
}

void QZWindow::updataLayout() {
    placeParts(21);
}

void QZWindow::onEnter() {
    placeParts(20);
    if (_maskLayer) {
        // The veil is placed from the window's corner, not the screen's. On a screen 1000 wide it
        // runs from -1000 to 2000, so an unscaled window can stand anywhere on the screen and
        // still have all of it covered.
        const eng::Size screen = eng::Director::getInstance()->getWinSize();
        _maskLayer->setContentSize({screen.width * 3, screen.height * 3});
        _maskLayer->setPosition(-screen.width, -screen.height);
    }
    QZUIComponent::onEnter();
}

void QZWindow::setContentSize(const eng::Size& size) {
    if (_content) {
        _content->setContentSize(size);
        if (_background) {
            _background->setContentSize(size);
        }
        _content->setPosition(-size.width / 2, -size.height / 2);
    }
    QZUIComponent::setContentSize(size);
    // The layout reads the size back from the node, so it has to follow the component's call.
    updataLayout();
}

void QZWindow::registerCloseScriptFunc(eng::ScriptHandler handler) {
    if (_closeButton) {
        // The copy goes to the button before the move below empties the handler. A tap on the
        // button therefore runs its own copy and does not pass through close.
        _closeButton->registerScriptFunc(handler.copy());
        _closeHandler = std::move(handler);
    } else {
        _closeHandler = eng::ScriptHandler();
    }
}

void QZWindow::close() {
    if (!_closeHandler) {
        return;
    }
    // The handler may remove the window from its parent; this reference keeps the window, and the
    // handler it stores, alive until the call returns.
    const eng::RefPtr<QZWindow> self(this);
    // An index that was never set has all bits on and reaches the script as -1.
    QZMap::call(_closeHandler, {{"self", this}, {"index", static_cast<int>(_index)}, {"tag", getTag()}});
}

void QZWindow::addChild(eng::Node* child, int localZOrder, int tag) {
    if (_content) {
        _content->addChild(child, localZOrder, tag);
    } else {
        Node::addChild(child, localZOrder, tag);
    }
}

void QZWindow::removeChild(eng::Node* child, bool withCleanup) {
    if (_content) {
        _content->removeChild(child, withCleanup);
    } else {
        Node::removeChild(child, withCleanup);
    }
}

void QZWindow::letGo(eng::Node* child, bool withCleanup) {
    // Parts are direct children of the window, so the parent tells them from the content's
    // children.
    if (child && child->getParent() == this) {
        Node::removeChild(child, withCleanup);
    } else {
        removeChild(child, withCleanup);
    }
}

void QZWindow::removeChildByTag(int tag, bool withCleanup) {
    if (eng::Node* child = getChildByTag(tag)) {
        removeChild(child, withCleanup);
    }
}

void QZWindow::removeAllChildrenWithCleanup(bool withCleanup) {
    // A copy, because each removal changes the list being walked; it also holds the children until
    // the loop ends.
    const Children children = getChildren();
    for (const auto& child : children) {
        removeChild(child.get(), withCleanup);
    }
}

eng::Node* QZWindow::getChildByTag(int tag) const {
    return _content ? _content->getChildByTag(tag) : Node::getChildByTag(tag);
}

const eng::Node::Children& QZWindow::getChildren() const {
    return _content ? _content->getChildren() : Node::getChildren();
}

void QZWindow::reorderChild(eng::Node* child, int localZOrder) {
    if (_content) {
        _content->reorderChild(child, localZOrder);
    } else {
        Node::reorderChild(child, localZOrder);
    }
}

bool QZWindow::isTouchInside(eng::Touch* touch) {
    // Both sides are in the window's space: a child's bounding box is given in its parent's
    // coordinates.
    return _content && touch &&
           _content->getBoundingBox().containsPoint(convertToNodeSpace(touch->getLocation()));
}

bool QZWindow::onTouchBegan(eng::Touch* touch, eng::EventTouch* event) {
    // With the shield the component is not asked at all, so nothing that would make it refuse a
    // touch counts.
    if (_shield) {
        return true;
    }
    return QZUIComponent::onTouchBegan(touch, event) && isTouchInside(touch);
}

// Empty, so that the component's own handling of moves and ends does not run for touches the
// window has claimed.
void QZWindow::onTouchMoved(eng::Touch*, eng::EventTouch*) {}

void QZWindow::onTouchEnded(eng::Touch*, eng::EventTouch*) {}
