/*
 * Keeps the entered text in a buffer and shows it as a scrolled label, or a hint while it is
 * empty. Typing and setInputText change the buffer and set _refresh; draw then calls showInputText
 * to rebuild label, view and cursor. A tap leads from onTouchEnded to attachWithIME, which makes
 * the field currentField; focus begins when keyboardDidShow arrives and ends with keyboardDidHide
 * or when another field opens the keyboard. init has to run before the field is shown, as it
 * builds the nodes. Script handlers may destroy the field, so the methods that call them hold a
 * reference to it.
 */
#include "ui/text/qz_text_input.h"

#include "engine-patches/qz_map.h"
#include "engine/actions/interval_actions.h"
#include "engine/core/director.h"
#include "engine/input/touch.h"
#include "engine/scene/scene.h"

#include <cmath>
#include <limits>

namespace {

// The font name that the field's labels carry; the labels draw with their default font.
constexpr const char* kFontName = "Thonburi";
constexpr float kFontSize = 24;
constexpr eng::Color3B kHintColor{128, 128, 128};
constexpr eng::Color3B kTextColor{0, 0, 0};
// Points between the end of a short text and the cursor.
constexpr float kCursorGap = 5;
// Points that a gesture must add up before it scrolls.
constexpr float kDragThreshold = 10;

// Not retained: each field clears it as it goes.
QZTextInput* currentField = nullptr;

} // namespace

// The buffer exists from construction on, so the text and the character limit can be set before
// init.
QZTextInput::QZTextInput() : _inputText(eng::makeRef<MutableString>()) {}

QZTextInput::~QZTextInput() {
    if (currentField == this) {
        currentField = nullptr;
    }
    // The view is reference counted and may outlive the field; its delegate would then point to a
    // destroyed object.
    if (_scrollView) {
        _scrollView->setDelegate(nullptr);
    }
}

QZTextInput* QZTextInput::getCurrentField() {
    return currentField;
}

QZTextInput* QZTextInput::create(const std::string& hint, eng::NinePatch* normal, eng::NinePatch* focus,
                                 eng::NinePatch* disabled, float left, float right, float top, float bottom) {
    auto field = eng::makeRef<QZTextInput>();
    return field->init(hint, normal, focus, disabled, left, right, top, bottom) ? eng::autoreleased(field)
                                                                                : nullptr;
}

bool QZTextInput::init(const std::string& hint, eng::NinePatch* normal, eng::NinePatch* focus,
                       eng::NinePatch* disabled, float left, float right, float top, float bottom) {
    if (!QZUIComponent::init()) {
        return false;
    }
    setTouchEnabled(true);
    _multiline = false;
    if (_contentNode) {
        // Skins given again go into the new content node.
        for (eng::RefPtr<eng::NinePatch>* skin : {&_normalSkin, &_focusSkin, &_disabledSkin}) {
            if (*skin) {
                (*skin)->removeFromParent();
                *skin = nullptr;
            }
        }
        removeChild(_contentNode.get(), true);
    }
    _contentNode = eng::RefPtr<eng::Node>(eng::Node::create());
    addChild(_contentNode.get());
    // The normal skin comes before setPadding, which derives the text region from that skin's
    // size.
    setNormalSkin(normal);
    setFocusSkin(focus);
    setDisabledSkin(disabled);
    if (_focusSkin) {
        _focusSkin->setVisible(false);
    }
    if (_disabledSkin) {
        _disabledSkin->setVisible(false);
    }
    setPadding(left, right, top, bottom);
    // setPadding makes a new, empty hint label, so the hint can only be set after it.
    _hintLabel->setText(hint);
    // Focus shows and hides this holder, not the cursor itself, so a cursor put in by setCursor
    // follows the current focus without further work.
    _cursorHolder = eng::RefPtr<eng::Node>(eng::Node::create());
    _contentNode->addChild(_cursorHolder.get());
    _cursorHolder->setVisible(false);
    auto cursor = eng::makeRef<Cursor>();
    _cursor = cursor->init() ? cursor : nullptr;
    if (_cursor) {
        _cursorHolder->addChild(_cursor.get());
    }
    setAnchorPoint({0, 0});
    _refresh = true;
    return true;
}

// Replaces the labels and the scroll view instead of moving them, so the hint has to be set again
// afterwards, while the entered text returns with the next rebuild. A skin of 200 by 40 with
// paddings 10, 10, 5 and 5 gives a region of 180 by 30, and the middle of the hint lies 5 + 15 =
// 20 above the lower edge.
void QZTextInput::setPadding(float left, float right, float top, float bottom) {
    const eng::Size skin = getContentSize();
    _dimensions = {skin.width - left - right, skin.height - top - bottom};
    const float height = _dimensions.height;

    for (const eng::RefPtr<QZLabel>& label : {_hintLabel, _label}) {
        if (label) {
            label->removeFromParent();
        }
    }
    if (_scrollView) {
        _scrollView->setDelegate(nullptr);
        _scrollView->removeFromParent();
    }

    _hintLabel = eng::RefPtr<QZLabel>(QZLabel::create("", kFontName, kFontSize, _dimensions, 0, 1));
    const float shadow = _hintLabel->getShadowOffset().width;
    _hintLabel->setAnchorPoint({0, 0.5F});
    _hintLabel->setPosition({left + shadow, bottom + height * 0.5F});
    _hintLabel->setColor(kHintColor);
    _contentNode->addChild(_hintLabel.get());

    // Width 0 keeps the text on one unwrapped line, however long it gets.
    _label = eng::RefPtr<QZLabel>(QZLabel::create("", kFontName, kFontSize, {0, height}, 0, 1));
    _label->setAnchorPoint({0, 0.5F});
    // The view starts at the left padding, so this puts the text at left + shadow, exactly where
    // the hint begins.
    _label->setPosition({shadow, height * 0.5F});
    _label->setVisible(false);
    _label->setColor(kTextColor);

    // Leaves room for the label's shadow on both sides of the region.
    const eng::Size window{_dimensions.width + 2 * shadow, height};
    eng::Node* container = eng::Node::create();
    container->setContentSize(window);
    container->addChild(_label.get());
    _scrollView = eng::RefPtr<eng::ScrollView>(eng::ScrollView::create(window, container));
    _scrollView->setPosition({left, bottom});
    _scrollView->setDelegate(this);
    _scrollView->setDirection(eng::ScrollView::Direction::Horizontal);
    _scrollView->setBounceable(false);
    // The field's own touches move the view through dragBy, which also tells a drag from the tap
    // that opens the keyboard.
    _scrollView->setTouchEnabled(false);
    _contentNode->addChild(_scrollView.get());
}

eng::Size QZTextInput::getContentSize() const {
    return _normalSkin ? _normalSkin->getContentSize() : eng::Size{};
}

// Before init there is no content node, and the field's own origin is used.
eng::Rect QZTextInput::boundingBox() const {
    const eng::Point origin = _contentNode ? _contentNode->convertToWorldSpace({}) : convertToWorldSpace({});
    return {origin, getContentSize()};
}

bool QZTextInput::isTouchForMe(eng::Touch* touch) const {
    return touch && boundingBox().containsPoint(touch->getLocation());
}

// Does the work for all three skins. Null takes the held skin away, and without a content node the
// new skin is held but not added anywhere.
void QZTextInput::replaceSkin(eng::RefPtr<eng::NinePatch>& held, eng::NinePatch* skin,
                              unsigned shownInState) {
    if (skin != held.get()) {
        // At order -1 the skin lies behind the labels, the scroll view and the cursor.
        if (skin && _contentNode) {
            // Throws for a skin that lies elsewhere, before anything has changed.
            _contentNode->addChild(skin, -1);
        }
        if (held) {
            held->removeFromParent();
        }
        held = eng::RefPtr<eng::NinePatch>(skin);
    }
    if (held) {
        if (shownInState == kInputNormal) {
            held->setAnchorPoint({0, 0});
        }
        held->setVisible(_inputState == shownInState);
    }
}

void QZTextInput::setNormalSkin(eng::NinePatch* skin) {
    replaceSkin(_normalSkin, skin, kInputNormal);
    // getContentSize reads the skin; this hands the same size to the base node, and a zero size
    // when the skin is null.
    setContentSize(getContentSize());
}

void QZTextInput::setFocusSkin(eng::NinePatch* skin) {
    replaceSkin(_focusSkin, skin, kInputFocused);
}

void QZTextInput::setDisabledSkin(eng::NinePatch* skin) {
    replaceSkin(_disabledSkin, skin, kInputDisabled);
}

void QZTextInput::setCursor(Cursor* cursor) {
    if (!cursor || cursor == _cursor.get()) {
        return;
    }
    if (_cursorHolder) {
        _cursorHolder->addChild(cursor);
    }
    if (_cursor) {
        // The position is copied because changing the cursor does not ask for a rebuild that would
        // place it.
        cursor->setPosition(_cursor->getPosition());
        if (_cursor->getParent() == _cursorHolder.get()) {
            _cursor->removeFromParent();
        }
    }
    _cursor = eng::RefPtr<Cursor>(cursor);
}

void QZTextInput::placeCursor(const eng::Point& position) {
    if (_cursor) {
        _cursor->setPosition(position);
    }
}

void QZTextInput::showHint(bool shown) {
    if (_hintLabel) {
        _hintLabel->setVisible(shown);
    }
    if (_label) {
        _label->setVisible(!shown);
    }
}

// Calls no script handler, so an input handler may use it to correct the text without being called
// again.
void QZTextInput::setInputText(std::string_view text) {
    _inputText->setText(text);
    showHint(text.empty());
    _refresh = true;
}

void QZTextInput::setHintText(const std::string& text) {
    if (_hintLabel) {
        _hintLabel->setText(text);
    }
}

void QZTextInput::setDisplayAsPassword(bool password) {
    if (password != _password) {
        _password = password;
        _refresh = true;
    }
}

void QZTextInput::showInputText() {
    if (!_label || !_hintLabel || !_scrollView) {
        return;
    }
    ++_refreshes;
    _label->setText(_password ? std::string(_inputText->convertToPassword("*")) : _inputText->getText());
    // With an empty text the scroll view is left alone, as its label is hidden, and the cursor
    // goes to the left end of the hint.
    if (_label->getText().empty()) {
        showHint(true);
        placeCursor(_hintLabel->getPosition());
        return;
    }
    const eng::Label* drawn = _label->getCurrentLabel();
    const float width = drawn ? drawn->getContentSize().width : 0;
    const float shadow = _label->getShadowOffset().width;
    _scrollView->setContentSize({width + 2 * shadow, _dimensions.height});
    // A text that fills the region gets a view as wide as the region and scrolls in it. A shorter
    // one gets a view just wide enough: with a region of 180, a text of 50 and a shadow of 1, the
    // view is 52 wide and the cursor stands 50 + 5 = 55 to the right of the hint's x.
    if (_dimensions.width <= width) {
        _scrollView->setViewSize(_dimensions);
    } else {
        _scrollView->setViewSize({width + 2 * shadow, _dimensions.height});
        const eng::Point hint = _hintLabel->getPosition();
        placeCursor({hint.x + width + kCursorGap, hint.y});
    }
    // Held within the limits, this shows the end of the text.
    _scrollView->setContentOffset({static_cast<float>(std::numeric_limits<int>::min()), -10}, false);
}

void QZTextInput::draw(eng::Renderer& renderer, const eng::AffineTransform& transform,
                       bool transformChanged) {
    // The flag is cleared before the rebuild, so a change requested during it is kept for the next
    // frame. The call is virtual, which lets a subclass lay out the text its own way.
    if (_refresh) {
        _refresh = false;
        showInputText();
    }
    QZUIComponent::draw(renderer, transform, transformChanged);
}

bool QZTextInput::onTouchBegan(eng::Touch* touch, eng::EventTouch* event) {
    if (!isVisible()) {
        return false;
    }
    if (_inputState != kInputNormal) {
        // A focused field takes no touch and reports none to its ancestors, so that a scroll container
        // above is never left pressed; a touch elsewhere still reaches its touch-outside handler.
        const eng::RefPtr<QZTextInput> self(this);
        acceptsTouch(touch);
        return false;
    }
    if (!QZUIComponent::onTouchBegan(touch, event)) {
        return false;
    }
    // Each accepted touch starts without an anchor, so its first move only sets one and the
    // threshold is counted afresh.
    _dragAnchor = kNoAnchor;
    _dragSum = 0;
    _dragging = false;
    return isTouchForMe(touch);
}

// The anchor stays where the first move put it, and only the chosen axis counts. With an anchor at
// x 100, moves to 104 and 107 add 4 and 7; the sum of 11 passes the threshold, so the second move
// scrolls by 7. The sum never shrinks within a gesture, so once it has scrolled it remains a drag.
void QZTextInput::dragBy(eng::Touch* touch, bool across) {
    if (!touch) {
        return;
    }
    const eng::Point at = touch->getLocation();
    if (_dragAnchor == kNoAnchor) {
        _dragAnchor = at;
        _dragSum = 0;
        return;
    }
    if (at == _dragAnchor) {
        return;
    }
    const float distance = across ? at.x - _dragAnchor.x : at.y - _dragAnchor.y;
    // Fractions are dropped, so a finger that trembles by less than a point adds nothing.
    _dragSum += std::trunc(std::abs(distance));
    _dragging = _dragSum >= kDragThreshold;
    if (_dragging && _scrollView) {
        const eng::Point offset = _scrollView->getContentOffset();
        _scrollView->setContentOffset(across ? eng::Point{offset.x + distance, offset.y}
                                             : eng::Point{offset.x, offset.y + distance},
                                      false);
    }
}

void QZTextInput::onTouchMoved(eng::Touch* touch, eng::EventTouch* event) {
    const eng::RefPtr<QZTextInput> self(this);
    dragBy(touch, true);
    QZUIComponent::onTouchMoved(touch, event);
}

void QZTextInput::onTouchEnded(eng::Touch* touch, eng::EventTouch*) {
    if (!touch) {
        return;
    }
    const eng::RefPtr<QZTextInput> self(this);
    setTouchEndPos(touch->getLocation());
    if (eng::Node* parent = getParent(); parent && isRunning() && isVisible()) {
        parent->checkChildInfo(2, this, touch);
    }
    // A gesture that scrolled must not open the keyboard as well; only a tap that ends inside an
    // unfocused field does.
    if (_dragging) {
        _dragAnchor = kNoAnchor;
    } else if (isTouchForMe(touch) && _inputState == kInputNormal) {
        attachWithIME();
    }
    _dragging = false;
}

// State and cursor change before the handler runs, so the handler finds the field already
// unfocused. currentField is left alone: it names the field that last opened the keyboard, which
// need not be focused.
void QZTextInput::unfocus() {
    const eng::RefPtr<QZTextInput> self(this);
    _inputState = kInputNormal;
    if (_cursorHolder) {
        _cursorHolder->setVisible(false);
    }
    QZMap::call(_focusOutHandler, {{"self", this}});
}

bool QZTextInput::attachWithIME() {
    const eng::RefPtr<QZTextInput> self(this);
    // The previous field has to be unfocused here: once currentField changes, it ignores the
    // keyboard's notifications and would stay focused.
    if (currentField && currentField != this && currentField->_inputState == kInputFocused) {
        const eng::RefPtr<QZTextInput> previous(currentField);
        previous->unfocus();
    }
    QZTextInputDelegate::setTextInputKeyBoardReturnKeyType(_returnKeyType);
    // Set before the keyboard is asked for, because keyboardDidShow ignores a field that is not
    // current. The state becomes focused only with that notification.
    currentField = this;
    ImeDelegate::attachWithIME();
    showTextInputJNI(_inputText->getCString(), _hintLabel ? _hintLabel->getText().c_str() : "",
                     _inputText->getMaxWords(), _multiline);
    return true;
}

// The state is not touched here; it returns to normal when keyboardDidHide arrives.
bool QZTextInput::detachWithIME() {
    ImeDelegate::detachWithIME();
    closeTextInputJNI();
    return false;
}

void QZTextInput::hideKeyBoard() {
    const eng::RefPtr<QZTextInput> self(this);
    detachWithIME();
    QZMap::call(_hideKeyboardHandler, {{"self", this}});
}

void QZTextInput::insertText(const char* text, std::size_t length) {
    if (!text || length == 0) {
        return;
    }
    const eng::RefPtr<QZTextInput> self(this);
    const std::string_view typed(text, length);
    // Only the first character decides: "\nabc" adds nothing at all, while "a\nb" is passed on to
    // the buffer.
    if (typed.front() == '\n') {
        if (getTextInputKeyBoardReturnKeyType() != kTextInputKeyBoardReturnKeySend) {
            detachWithIME();
        } else {
            QZMap::call(_sendHandler, {{"self", this}});
        }
        return;
    }
    showHint(false);
    // The buffer changes before the handler runs, so the handler reads the new text, though the
    // label shows it only from the next draw on. The handler is called however much of the text
    // the buffer took.
    _inputText->insert(typed);
    _refresh = true;
    QZMap::call(_inputHandler, {{"self", this}});
}

void QZTextInput::replaceText(const char* text, std::size_t length) {
    const eng::RefPtr<QZTextInput> self(this);
    _refresh = true;
    if (text && length > 0) {
        showHint(false);
        _inputText->replace({text, length});
        QZMap::call(_inputHandler, {{"self", this}});
        return;
    }
    // The hint appears at once; the cursor moves back to the start with the next rebuild.
    showHint(true);
    if (_label) {
        _label->setText("");
    }
    _inputText->replace("");
}

void QZTextInput::deleteBackward() {
    const eng::RefPtr<QZTextInput> self(this);
    const bool deleted = _inputText->backspace();
    QZMap::call(_backspaceHandler, {{"isDeleted", deleted ? "1" : "0"}, {"self", this}});
    // Checked after the handler, which may have set a new text. Deleting the only letter of "a"
    // reports "1" and, if the handler adds nothing, brings the hint back.
    if (_inputText->getText().empty()) {
        showHint(true);
    }
    _refresh = true;
}

// The latch is held until keyboardDidShow. A will-hide that arrives in between is ignored, so the
// scene is not moved while the keyboard is still coming up.
void QZTextInput::keyboardWillShow(const eng::KeyboardInfo&) {
    if (!_notificationLatch) {
        _notificationLatch = true;
    }
}

void QZTextInput::keyboardDidShow(const eng::KeyboardInfo&) {
    _notificationLatch = false;
    if (currentField != this) {
        return;
    }
    const eng::RefPtr<QZTextInput> self(this);
    // State and cursor are set before the handler, so it finds the field focused.
    _inputState = kInputFocused;
    if (_cursorHolder) {
        _cursorHolder->setVisible(true);
    }
    QZMap::call(_focusInHandler, {{"self", this}});
}

void QZTextInput::keyboardWillHide(const eng::KeyboardInfo& info) {
    if (_notificationLatch) {
        return;
    }
    // A repeated will-hide is dropped until the latch is cleared, so one closing of the keyboard
    // starts one move.
    _notificationLatch = true;
    if (currentField != this) {
        return;
    }
    // Brings the running scene back to the origin in the duration the keyboard reports. Focus is
    // kept until keyboardDidHide.
    if (eng::Scene* scene = eng::Director::getInstance()->getRunningScene()) {
        scene->runAction(eng::MoveTo::create(info.duration, {0, 0}));
    }
}

void QZTextInput::keyboardDidHide(const eng::KeyboardInfo&) {
    // Cleared ahead of the check, so a field that is not current does not keep a set latch either.
    _notificationLatch = false;
    if (currentField == this) {
        unfocus();
    }
}
