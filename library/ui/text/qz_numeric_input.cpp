/*
 * Keeps a count as the title text of a button and edits it through a keypad shared between fields.
 * onTap attaches the keypad to this field; its keys then arrive at onKeyPress, and a touch outside
 * it at onKeyPadCloseEvent. The edits go through showText, which also centres the title again.
 * executeHandler runs a script that may release the field, so methods that go on after it hold a
 * reference to the field themselves.
 */
#include "ui/text/qz_numeric_input.h"

#include "engine-patches/qz_map.h"
#include "engine/core/director.h"
#include "engine/core/log.h"
#include "engine/scene/nine_patch.h"
#include "ui/core/qz_button.h"
#include "ui/text/qz_keypad_style.h"
#include "ui/text/qz_link_label.h"
#include "ui/text/qz_numeric_keypad.h"

#include <climits>
#include <limits>

namespace {

// Above every count, and far from the limit of the type.
constexpr std::int64_t kSaturated = std::int64_t{1} << 40;

// The z-order of a keypad that a field shows.
constexpr int kKeypadZOrder = 2147483637;

} // namespace

// Capping at each digit keeps the value at 2^40 or less, and ten times that still fits in 64 bits,
// however long the text is. "-12a" gives -12, "+7" gives 7 and "a1" gives 0.
std::int64_t leadingNumber(std::string_view text) {
    std::size_t at = 0;
    const bool negative = at < text.size() && text[at] == '-';
    if (at < text.size() && (text[at] == '-' || text[at] == '+')) {
        ++at;
    }
    std::int64_t value = 0;
    for (; at < text.size() && text[at] >= '0' && text[at] <= '9'; ++at) {
        value = std::min(value * 10 + (text[at] - '0'), kSaturated);
    }
    return negative ? -value : value;
}

QZNumericInput::QZNumericInput() = default;

// A script may keep the button: its taps no longer reach this field.
QZNumericInput::~QZNumericInput() {
    if (_labelButton) {
        _labelButton->removeTargetWithActionForControlEvents(this, kTouchUpInside);
    }
}

QZNumericInput* QZNumericInput::create(const textStyle& style, const std::string& normal,
                                       const std::string& pressed, const std::string& disabled,
                                       const eng::Size& size, unsigned defaultCount, unsigned maxCount) {
    auto field = eng::makeRef<QZNumericInput>();
    return field->init(style, normal, pressed, disabled, size, defaultCount, maxCount)
               ? eng::autoreleased(field)
               : nullptr;
}

bool QZNumericInput::init(const textStyle& style, const std::string& normal, const std::string& pressed,
                          const std::string& disabled, const eng::Size& size, unsigned defaultCount,
                          unsigned maxCount) {
    // A button marks a field that is built already. It is stored only once both label and button
    // exist, so a failed init leaves the mark unset.
    if (_labelButton || !QZUIComponent::init()) {
        return false;
    }
    _defaultCount = defaultCount;
    _maxCount = maxCount;
    eng::NinePatch* normalSkin = eng::NinePatch::create(normal);
    eng::NinePatch* pressedSkin = eng::NinePatch::create(pressed);
    eng::NinePatch* disabledSkin = eng::NinePatch::create(disabled);
    QZLinkLabel* label = QZLinkLabel::create(std::to_string(defaultCount), {}, style);
    QZButton* button = label ? QZButton::create(label, normalSkin) : nullptr;
    if (!button) {
        return false;
    }
    _label = label;
    _labelButton = button;
    button->setTouchMode(TouchMode::OneByOne);
    button->setSkinForState(pressedSkin, kHighlighted);
    button->setSkinForState(disabledSkin, kDisabled);
    // The target holds a plain pointer to this field, which is why the destructor removes it.
    button->addTargetWithActionForControlEvents(
        this, [this](eng::Control*, int) { onTap(); }, kTouchUpInside);
    button->setPreferredSize(size);
    button->setPosition(0, 0);
    addChild(button);
    setContentSize(size);
    // The text stays the same; the call centres the title, which needs the button's preferred size
    // set first.
    showText(getText());
    return true;
}

QZButton* QZNumericInput::getLabelButton() const {
    return _labelButton.get();
}

QZLinkLabel* QZNumericInput::getLabel() const {
    return _label.get();
}

std::string QZNumericInput::getText() const {
    return _label ? _label->getTextForState(kNormal) : std::string();
}

// The button does not place its title: the field keeps it in the middle.
void QZNumericInput::showText(const std::string& text) {
    setLabelTextForAllState(text);
    if (_labelButton && _label) {
        // The button lays out before its size is read. At 200 by 60 the title then goes to (100,
        // 30).
        _labelButton->needsLayout();
        const eng::Size size = _labelButton->getContentSize();
        _label->setPosition(size.width / 2, size.height / 2);
    }
}

void QZNumericInput::setLabelTextForAllState(const std::string& text) {
    if (_label) {
        // Each state has its own label, so a text given to one alone would change when the button
        // is pressed.
        for (const int state : {kNormal, kHighlighted, kDisabled}) {
            _label->setTextForState(text, state);
        }
    }
}

// "-5" counts as 0, and a number too large for the type as its largest value.
unsigned QZNumericInput::getCount() const {
    return static_cast<unsigned>(
        std::clamp<std::int64_t>(leadingNumber(getText()), 0, std::numeric_limits<unsigned>::max()));
}

void QZNumericInput::setCount(unsigned count) {
    showText(std::to_string(count));
    executeHandler();
}

void QZNumericInput::clear() {
    showText("0");
}

void QZNumericInput::backspace() {
    if (!_label) {
        return;
    }
    const std::string text = getText();
    // "120" becomes "12" and "7" becomes "0", so the text is never left empty.
    showText(text.size() <= 1 ? std::string("0") : text.substr(0, text.size() - 1));
}

void QZNumericInput::input(int tag) {
    // A negative tag is refused before the cast below, which would turn it into a huge index.
    if (!_label || !_label->getLabelForState(kNormal) || tag < 0) {
        return;
    }
    QZNumericKeypad* keypad = QZNumericKeypad::getInstance();
    QZKeypadStyle* style = keypad ? keypad->getKeypadStyle() : nullptr;
    const std::string* key = style ? style->getKeyLabel(static_cast<unsigned>(tag)) : nullptr;
    if (!key) {
        return;
    }
    const std::string text = getText();
    // After "0" the key 5 gives "5"; after "12" it gives "125".
    const std::string composed = text == "0" ? *key : text + *key;
    if (composed.size() > kMostTextBytes) {
        return;
    }
    // With a maximum of 99, the text "125" shows as "99". Because leadingNumber saturates, a very
    // long row of digits compares as too large instead of wrapping round.
    const std::int64_t value = leadingNumber(composed);
    showText(value < 0 || value >= _maxCount ? std::to_string(_maxCount) : composed);
}

void QZNumericInput::onKeyPress(eng::Node*, int tag) {
    const eng::RefPtr<QZNumericInput> self(this);
    if (tag == kBackspaceKey) {
        backspace();
    } else if (tag == kClearKey) {
        clear();
    } else {
        // The first digit after opening starts a new number, and the handler hears twice: 0 from
        // setCount, then the number with the key. Backspace and clear leave the flag set, so a
        // digit typed after them still replaces the text.
        if (_clearCount) {
            setCount(0);
            _clearCount = false;
        }
        input(tag);
    }
    executeHandler();
}

bool QZNumericInput::onKeyPadCloseEvent() {
    const eng::RefPtr<QZNumericInput> self(this);
    // With a minimum of 5, a count of 3 becomes 5 and the handler hears it; a count of 5 or more
    // closes without a call.
    if (getCount() < _minCount) {
        setCount(_minCount);
    }
    _clearCount = true;
    return true;
}

void QZNumericInput::executeHandler() {
    if (_countChangeHandler) {
        const eng::RefPtr<QZNumericInput> self(this);
        QZMap::call(_countChangeHandler,
                    {{"self", this}, {"count", static_cast<double>(getCount())}, {"tag", getTag()}});
    }
}

void QZNumericInput::onTap() {
    if (_locked) {
        return;
    }
    const eng::RefPtr<QZNumericKeypad> keypad(QZNumericKeypad::getInstance());
    // A tap while the keypad already serves this field ends here, so a number being typed is not
    // marked for replacement again.
    if (!keypad || keypad->getCurrentNumericInput() == this) {
        eng::log("No existed NumericKeypad!");
        return;
    }
    const eng::RefPtr<QZNumericInput> self(this);
    _clearCount = true;
    executeHandler();
    // The handler may have taken the field off the screen: the keypad serves only a field in view.
    eng::Node* scene = eng::Director::getInstance()->getRunningScene();
    if (!scene || !isRunning()) {
        return;
    }
    // The keypad may still be on screen for another field, and a node has one parent at a time.
    // The local reference keeps it alive between the two.
    keypad->removeFromParent(false);
    scene->addChild(keypad.get(), kKeypadZOrder);
    keypad->attachNumericInput(this);
    keypad->autoLocate();
    keypad->setVisible(true);
}

void QZNumericInput::lockInput() {
    _locked = true;
    QZNumericKeypad* keypad = QZNumericKeypad::getInstance();
    if (keypad && keypad->getCurrentNumericInput() && keypad->getCurrentNumericInput() != this) {
        keypad->removeFromParent(false);
    }
}

void QZNumericInput::onExit() {
    const eng::RefPtr<QZNumericInput> self(this);
    // The keypad is shared, so one that serves another field stays open. It is closed while this
    // field is still attached, and detached after that.
    if (const eng::RefPtr<QZNumericKeypad> keypad = QZNumericKeypad::getInstance();
        keypad && keypad->getCurrentNumericInput() == this) {
        keypad->close();
        keypad->detachNumericInput();
    }
    QZUIComponent::onExit();
}
