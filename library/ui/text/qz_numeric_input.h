#pragma once

#include "engine/core/ref_ptr.h"
#include "engine/script/script_handler.h"
#include "ui/core/qz_ui_component.h"
#include "ui/text/text_style.h"

#include <cstdint>
#include <string>
#include <string_view>

class QZButton;
class QZLinkLabel;

// The whole number that a text begins with, after an optional sign; 0 when it begins with no digit. It
// saturates instead of overflowing.
std::int64_t leadingNumber(std::string_view text);

// How the numeric keypad talks to the field it serves.
class QZNumericInputDelegate : public QZUIComponent {
public:
    // A key of the keypad was tapped; the key and its tag.
    virtual void onKeyPress(eng::Node* key, int tag) = 0;
    // The keypad closes because a touch fell outside it.
    virtual bool onKeyPadCloseEvent() = 0;
};

// A count field: a button whose title is a whole number. A tap opens the shared numeric keypad next to
// it; the keypad's keys append digits, remove the last one or clear the number, and the number never
// passes the maximum. Closing the keypad by a touch outside it raises the number to the minimum. The
// count-change handler hears every change, the opening included, with {self, count, tag}. The count is
// only the text of the title's normal state. Main thread.
class QZNumericInput : public QZNumericInputDelegate {
public:
    // The tag of the backspace key and of the clear key.
    static constexpr int kBackspaceKey = 9;
    static constexpr int kClearKey = 11;

    QZNumericInput();
    ~QZNumericInput() override;
    // The title in the style, over the three pictures (normal, pressed, disabled) of the size. Null when
    // init fails; init fails for a field built already.
    static QZNumericInput* create(const textStyle& style, const std::string& normal,
                                  const std::string& pressed, const std::string& disabled,
                                  const eng::Size& size, unsigned defaultCount, unsigned maxCount);
    using QZUIComponent::init;
    bool init(const textStyle& style, const std::string& normal, const std::string& pressed,
              const std::string& disabled, const eng::Size& size, unsigned defaultCount, unsigned maxCount);

    // The leading number of the text, as an unsigned number; 0 without a title.
    unsigned getCount() const;
    // Shows the number for all states, never as a negative one, and tells the handler.
    void setCount(unsigned count);
    // These three do not tell the handler.
    void clear();
    // A text of one byte or less becomes "0"; else its last byte goes.
    void backspace();
    // Appends the title of the shared keypad's key with this tag, or replaces a "0" by it. A number at
    // or past the maximum, or that no longer fits, shows the maximum. Texts longer than kMostTextBytes
    // are refused.
    void input(int tag);
    void onKeyPress(eng::Node* key, int tag) override;
    // Raises the count to the minimum, and has the next digit replace the number. True.
    bool onKeyPadCloseEvent() override;

    // A locked field opens no keypad, and takes the shared one off the screen if it serves another field.
    void lockInput();
    void unlockInput() { _locked = false; }
    bool isLocked() const { return _locked; }
    // The normal, highlighted and disabled texts.
    void setLabelTextForAllState(const std::string& text);

    // A handler replaces the last one.
    void registerCountChangeHandler(eng::ScriptHandler handler) { _countChangeHandler = std::move(handler); }
    void unregisterCountChangeHandler() { _countChangeHandler = eng::ScriptHandler(); }

    virtual QZButton* getLabelButton() const;
    virtual QZLinkLabel* getLabel() const;
    // Shown at init; setting it changes nothing shown.
    virtual unsigned getDefaultCount() const { return _defaultCount; }
    virtual void setDefaultCount(unsigned count) { _defaultCount = count; }
    virtual unsigned getMaxCount() const { return _maxCount; }
    virtual void setMaxCount(unsigned count) { _maxCount = count; }
    virtual unsigned getMinCount() const { return _minCount; }
    virtual void setMinCount(unsigned count) { _minCount = count; }
    // Whether the next digit replaces the number instead of extending it.
    virtual bool getClearCount() const { return _clearCount; }
    virtual void setClearCount(bool clear) { _clearCount = clear; }
    // Kept for scripts, never shown.
    virtual std::string getHintText() const { return _hintText; }
    virtual void setHintText(const std::string& text) { _hintText = text; }

    // Closes the shared keypad when it serves this field.
    void onExit() override;

    // The longest text that a key may make.
    static constexpr std::size_t kMostTextBytes = 103;

private:
    std::string getText() const;
    void showText(const std::string& text);
    void executeHandler();
    void onTap();

    eng::RefPtr<QZButton> _labelButton;
    eng::RefPtr<QZLinkLabel> _label;
    unsigned _defaultCount = 0;
    unsigned _maxCount = 2147483647;
    unsigned _minCount = 0;
    bool _clearCount = false;
    std::string _hintText;
    eng::ScriptHandler _countChangeHandler;
    bool _locked = false;
};
