#pragma once

#include "engine/controls/scroll_view.h"
#include "engine/input/ime_dispatcher.h"
#include "engine/scene/nine_patch.h"
#include "ui/core/qz_ui_component.h"
#include "ui/text/cursor.h"
#include "ui/text/keyboard_bridge.h"
#include "ui/text/mutable_string.h"
#include "ui/text/qz_label.h"

#include <string>
#include <string_view>

// The single-line text field: a skin, a grey hint while it is empty, the text (or one mask per byte in
// password mode) in a horizontal scroll view that shows its end, and a blinking cursor shown while it is
// focused. A tap opens the soft keyboard; what is typed comes back through the engine's input-method
// dispatcher while the field is attached to it. The buffer applies the character limit to what is typed;
// setInputText does not. The display is rebuilt at most once per drawn frame. Main thread.
//
// One field at a time is the current one, the one that last opened the keyboard: only it follows the
// keyboard's shown and hidden notifications (state 1 focused, 0 normal). A field that opens the keyboard
// while another is focused unfocuses that one first, with its focus-out handler.
//
// The six script handlers get {self}, the backspace handler also "isDeleted", "1" when a character was
// removed and "0" when the text was empty. A handler may destroy the field.
class QZTextInput : public QZUIComponent,
                    public eng::ImeDelegate,
                    public QZTextInputDelegate,
                    public eng::ScrollViewDelegate {
public:
    enum InputState : unsigned { kInputNormal = 0, kInputFocused = 1, kInputDisabled = 2 };
    // The drag anchor while no scroll gesture is under way.
    static constexpr eng::Point kNoAnchor{10000, 10000};

    QZTextInput();
    ~QZTextInput() override;
    // Autoreleased, null when init fails. The paddings, in points, lie between the normal skin's edges and
    // the region that shows the text. Skins may be null.
    static QZTextInput* create(const std::string& hint, eng::NinePatch* normal, eng::NinePatch* focus,
                               eng::NinePatch* disabled, float left, float right, float top, float bottom);
    using QZUIComponent::init;
    virtual bool init(const std::string& hint, eng::NinePatch* normal, eng::NinePatch* focus,
                      eng::NinePatch* disabled, float left, float right, float top, float bottom);

    // Kept for scripts; the field never reads it.
    virtual bool getLayout() const { return _layout; }
    virtual void setLayout(bool layout) { _layout = layout; }
    virtual eng::NinePatch* getNormalBg() const { return _normalSkin.get(); }
    virtual eng::NinePatch* getFocusBg() const { return _focusSkin.get(); }
    virtual eng::NinePatch* getDisabledBg() const { return _disabledSkin.get(); }
    virtual Cursor* getCursor() const { return _cursor.get(); }
    virtual unsigned getTextInputState() const { return _inputState; }
    // The region that shows the text.
    virtual eng::Size getDimensions() const { return _dimensions; }
    virtual MutableString* getInputText() const { return _inputText.get(); }
    virtual QZLabel* getHintLabel() const { return _hintLabel.get(); }
    virtual QZLabel* getLabel() const { return _label.get(); }
    // The normal skin's rectangle in the world, from the field's origin.
    virtual eng::Rect boundingBox() const;
    bool isTouchForMe(eng::Touch* touch) const;

    // Opens the keyboard with the text, the hint, the limit and the multi-line flag. True.
    bool attachWithIME() override;
    // Closes the keyboard. False.
    bool detachWithIME() override;
    bool canAttachWithIME() override { return true; }
    bool canDetachWithIME() override { return true; }
    // A text that begins with a newline sends (return-key type 7) or closes the keyboard, and is not added.
    void insertText(const char* text, std::size_t length) override;
    // An empty text empties the field, without the input handler.
    void replaceText(const char* text, std::size_t length) override;
    void deleteBackward() override;
    std::string getContentText() override { return _inputText->getText(); }

    virtual bool getDisplayAsPassword() const { return _password; }
    virtual void setDisplayAsPassword(bool password);

    void keyboardWillShow(const eng::KeyboardInfo& info) override;
    void keyboardDidShow(const eng::KeyboardInfo& info) override;
    void keyboardWillHide(const eng::KeyboardInfo& info) override;
    void keyboardDidHide(const eng::KeyboardInfo& info) override;

    void scrollViewDidScroll(eng::ScrollView*) override {}
    void scrollViewDidZoom(eng::ScrollView*) override {}
    virtual void scrollViewLocationVerification() {}

    // Rebuilds the display from the buffer.
    virtual void showInputText();

    void setInputText(std::string_view text);
    void setHintText(const std::string& text);
    std::string getText() const { return _inputText->getText(); }
    void setMaxWords(int count) { _inputText->setMaxWords(count); }
    int getMaxWords() const { return _inputText->getMaxWords(); }
    // Each takes the place of the skin of its kind; the one already held stays as it is. The normal skin
    // is placed by its lower left corner; the others keep their anchor.
    void setNormalSkin(eng::NinePatch* skin);
    void setFocusSkin(eng::NinePatch* skin);
    void setDisabledSkin(eng::NinePatch* skin);
    // Takes the old cursor's place and position; the one already held, or null, changes nothing.
    void setCursor(Cursor* cursor);
    void showKeyBoard() { attachWithIME(); }
    // Closes the keyboard, then calls the hide-keyboard handler.
    void hideKeyBoard();
    // Reaches the keyboard when it next opens.
    void setTextInputKeyBoardReturnKeyType(TextInputKeyBoardReturnKeyType type) { _returnKeyType = type; }
    // Reaches the keyboard at once.
    void setTextInputKeyBoardType(TextInputKeyBoardType type) {
        QZTextInputDelegate::setTextInputKeyBoardType(type);
    }

    // The normal skin's.
    eng::Size getContentSize() const override;
    void draw(eng::Renderer& renderer, const eng::AffineTransform& transform, bool transformChanged) override;
    bool onTouchBegan(eng::Touch* touch, eng::EventTouch* event) override;
    void onTouchMoved(eng::Touch* touch, eng::EventTouch* event) override;
    void onTouchEnded(eng::Touch* touch, eng::EventTouch* event) override;

    void registerOnFocusInScriptFunc(eng::ScriptHandler handler) { _focusInHandler = std::move(handler); }
    void unregisterOnFocusInScriptFunc() { _focusInHandler = eng::ScriptHandler(); }
    void registerOnFocusOutScriptFunc(eng::ScriptHandler handler) { _focusOutHandler = std::move(handler); }
    void unregisterOnFocusOutScriptFunc() { _focusOutHandler = eng::ScriptHandler(); }
    void registerOnInputScriptFunc(eng::ScriptHandler handler) { _inputHandler = std::move(handler); }
    void unregisterOnInputScriptFunc() { _inputHandler = eng::ScriptHandler(); }
    void registerBackspaceScriptFunc(eng::ScriptHandler handler) { _backspaceHandler = std::move(handler); }
    void unregisterBackspaceScriptFunc() { _backspaceHandler = eng::ScriptHandler(); }
    void registerSendScriptFunc(eng::ScriptHandler handler) { _sendHandler = std::move(handler); }
    void unregisterSendScriptFunc() { _sendHandler = eng::ScriptHandler(); }
    void registerHideKeyBordScriptFunc(eng::ScriptHandler handler) {
        _hideKeyboardHandler = std::move(handler);
    }
    void unregisterHideKeyBordScriptFunc() { _hideKeyboardHandler = eng::ScriptHandler(); }

    // How often the display was rebuilt.
    long getRefreshCount() const { return _refreshes; }
    // The field that last opened the keyboard, or null.
    static QZTextInput* getCurrentField();

protected:
    void setMultiline(bool multiline) { _multiline = multiline; }
    bool isMultiline() const { return _multiline; }
    // Lays out the hint, the text label and the scroll view inside the paddings.
    void setPadding(float left, float right, float top, float bottom);
    void setNeedsRefresh() { _refresh = true; }
    // Shows the hint and hides the text, or the reverse.
    void showHint(bool shown);
    eng::ScrollView* getScrollView() const { return _scrollView.get(); }
    eng::Node* getTextContainer() const { return _scrollView ? _scrollView->getContainer() : nullptr; }
    void placeCursor(const eng::Point& position);
    // Of the scroll gesture: the first move sets the anchor, each later one adds its distance from the
    // anchor to the sum; from a sum of 10 on, the gesture scrolls by that distance. `across` picks x.
    void dragBy(eng::Touch* touch, bool across);

private:
    // State 0, the cursor hidden, then the focus-out handler.
    void unfocus();
    void replaceSkin(eng::RefPtr<eng::NinePatch>& held, eng::NinePatch* skin, unsigned shownInState);

    bool _layout = false;
    eng::RefPtr<eng::NinePatch> _normalSkin;
    eng::RefPtr<eng::NinePatch> _focusSkin;
    eng::RefPtr<eng::NinePatch> _disabledSkin;
    eng::RefPtr<Cursor> _cursor;
    unsigned _inputState = kInputNormal;
    eng::Size _dimensions;
    eng::RefPtr<MutableString> _inputText;
    eng::RefPtr<QZLabel> _hintLabel;
    eng::RefPtr<QZLabel> _label;
    bool _password = false;
    bool _refresh = false;
    bool _multiline = false;
    eng::ScriptHandler _focusInHandler;
    eng::ScriptHandler _focusOutHandler;
    eng::ScriptHandler _inputHandler;
    eng::ScriptHandler _backspaceHandler;
    eng::ScriptHandler _sendHandler;
    eng::ScriptHandler _hideKeyboardHandler;
    eng::RefPtr<eng::ScrollView> _scrollView;
    bool _dragging = false;
    eng::RefPtr<eng::Node> _contentNode;
    eng::RefPtr<eng::Node> _cursorHolder;
    TextInputKeyBoardReturnKeyType _returnKeyType = kTextInputKeyBoardReturnKeyDefault;
    // None while it is kNoAnchor.
    eng::Point _dragAnchor{kNoAnchor};
    float _dragSum = 0;
    bool _notificationLatch = false;
    long _refreshes = 0;
};
