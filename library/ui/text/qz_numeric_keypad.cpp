/*
 * Lays out key buttons from a style and passes tapped keys to the numeric field in use. create
 * runs init, which takes the key order from splitNumList and the buttons from
 * standardButtonWithNumber; a tap comes back through onKey, to the tap handler and then to the
 * field. A field has to be attached before autoLocate, which otherwise does nothing. One static
 * reference owns the shared keypad until another replaces it or purgeSharedKeypad clears it.
 */
#include "ui/text/qz_numeric_keypad.h"

#include "engine-patches/qz_map.h"
#include "engine/controls/control_button.h"
#include "engine/core/director.h"
#include "engine/core/log.h"
#include "engine/scene/nine_patch.h"
#include "engine/text/label.h"
#include "framework/util/singleton.h"
#include "ui/text/qz_keypad_style.h"
#include "ui/text/qz_numeric_input.h"
#include "ui/text/text_functions.h"

#include <algorithm>
#include <climits>

namespace {

eng::RefPtr<QZNumericKeypad>& sharedKeypad() {
    return *cdf::immortal<eng::RefPtr<QZNumericKeypad>>();
}

} // namespace

// The keys' actions copy this cell instead of a counted reference, so no key keeps the keypad
// alive, and clearing the cell reaches all the copies at once.
QZNumericKeypad::QZNumericKeypad() : _self(std::make_shared<QZNumericKeypad*>(this)) {}

// Keys that a script keeps no longer reach this keypad.
QZNumericKeypad::~QZNumericKeypad() {
    *_self = nullptr;
}

QZNumericKeypad* QZNumericKeypad::create(QZKeypadStyle* style, bool shared) {
    auto keypad = eng::makeRef<QZNumericKeypad>();
    if (!keypad->init(style, shared)) {
        return nullptr;
    }
    if (!shared) {
        return eng::autoreleased(keypad);
    }
    // Only a keypad that has been built gets here, so a failed create leaves the previous shared
    // one in place.
    sharedKeypad() = keypad;
    return keypad.get();
}

QZNumericKeypad* QZNumericKeypad::getInstance() {
    QZNumericKeypad* keypad = sharedKeypad().get();
    if (!keypad) {
        eng::log("Warnning! sharedNumericKeypad return nullptr!");
    }
    return keypad;
}

void QZNumericKeypad::purgeSharedKeypad() {
    sharedKeypad() = nullptr;
}

bool QZNumericKeypad::init(QZKeypadStyle* style, bool shared) {
    if (!style || _style || !QZUIComponent::init()) {
        return false;
    }
    // Needed before the keys are made: splitNumList compares its count with this style, and
    // standardButtonWithNumber gives null without it, while the loop uses the button at once.
    _style = style;
    _shared = shared;
    setTouchEnabled(true);
    _keys = eng::Layer::create();
    addChild(_keys.get(), 1);

    const unsigned columns = style->getWidth();
    const unsigned rows = style->getHeight();
    const float gap = style->getGap();
    const eng::Size key = style->getKeySize();
    const std::size_t count = style->getKeypadMap().size();
    // Gaps lie only between keys: three columns of 60 with a gap of 10 make 3 * 60 + 2 * 10 = 200.
    // Zero columns would otherwise give minus one gap.
    const float gridWidth =
        columns == 0 ? 0 : static_cast<float>(columns) * key.width + (columns - 1.0F) * gap;
    const float gridHeight = rows == 0 ? 0 : static_cast<float>(rows) * key.height + (rows - 1.0F) * gap;
    const std::vector<int> order = splitNumList(style->getNumList());
    const eng::Point padding = style->getPadding();

    std::size_t index = 0;
    for (unsigned row = 0; row < rows; ++row) {
        unsigned column = 0;
        // A tag outside the style's keys ends the row without moving index, so the next row stops
        // on it at once and the grid ends there. With four keys, three columns and the order
        // 0,1,9,2, only 0 and 1 are placed.
        for (; column < columns && index < count && index < order.size() && order[index] >= 0 &&
               static_cast<std::size_t>(order[index]) < count;
             ++column, ++index) {
            eng::ControlButton* button = standardButtonWithNumber(order[index]);
            button->setAdjustBackground(false);
            // Computes the key's centre, with row 0 on top. Four rows of 50 with a gap of 10 are
            // 230 high; with a padding of 5, row 0 lies at 235 - 25 = 210 and row 3 at 235 - 205 =
            // 30.
            button->setPosition(padding.x + key.width / 2 + static_cast<float>(column) * (gap + key.width),
                                gridHeight + padding.y -
                                    ((gap + key.height) * static_cast<float>(row) + key.height / 2));
            _keys->addChild(button);
        }
        // A row that stops at once leaves every later row empty.
        if (column == 0) {
            break;
        }
    }

    const eng::Size size{gridWidth + 2 * padding.x, gridHeight + 2 * padding.y};
    _keys->setAnchorPoint({0.5F, 0.5F});
    _keys->setContentSize(size);
    setAnchorPoint({0.5F, 0.5F});
    setContentSize(size);
    if (eng::NinePatch* background = eng::NinePatch::create(style->getKeypadBackground())) {
        background->setContentSize(size);
        background->setPosition(size.width / 2, size.height / 2);
        addChild(background, -1);
    }
    return true;
}

// Only the count is compared here; init stops at a tag that is out of range. A final comma adds an
// empty piece, so "1,2," counts as three and a style with two keys falls back to 0, 1.
std::vector<int> QZNumericKeypad::splitNumList(const std::string& text) const {
    // Every piece between commas counts, an empty one too; the text after the last comma is the last.
    std::vector<int> order;
    for (std::size_t start = 0;;) {
        const std::size_t comma = text.find(',', start);
        const std::string_view piece = std::string_view(text).substr(
            start, comma == std::string::npos ? std::string::npos : comma - start);
        // Clamped before the cast, since a number cut to 32 bits could pass for a real tag:
        // 4294967297 would become 1.
        order.push_back(static_cast<int>(std::clamp<std::int64_t>(leadingNumber(piece), INT_MIN, INT_MAX)));
        if (comma == std::string::npos) {
            break;
        }
        start = comma + 1;
    }
    const std::size_t count = _style ? _style->getKeypadMap().size() : 0;
    if (order.size() != count) {
        order.clear();
        for (std::size_t tag = 0; tag < count; ++tag) {
            order.push_back(static_cast<int>(tag));
        }
    }
    return order;
}

eng::ControlButton* QZNumericKeypad::standardButtonWithNumber(int tag) {
    if (!_style) {
        return nullptr;
    }
    eng::NinePatch* normal = eng::NinePatch::create(_style->getNormalBackground());
    eng::NinePatch* pressed = eng::NinePatch::create(_style->getPressedBackground());
    const std::string* text = tag >= 0 ? _style->getKeyLabel(static_cast<unsigned>(tag)) : nullptr;
    eng::Label* title = eng::Label::create(text ? *text : std::string(), _style->getFontName(),
                                           static_cast<float>(_style->getFontSize()));
    title->setColor(color6_to_ccc3(_style->getKeyNormalColor()));
    eng::ControlButton* button = eng::ControlButton::create(title, normal);
    button->setPreferredSize(_style->getKeySize());
    if (pressed) {
        button->setBackgroundForState(pressed, kHighlighted);
    }
    button->setTitleColorForState(color6_to_ccc3(_style->getKeySelectedColor()), kHighlighted);
    button->addTargetWithActionForControlEvents(
        this,
        [self = _self](eng::Control* key, int event) {
            if (QZNumericKeypad* keypad = *self) {
                keypad->onKey(key, event);
            }
        },
        kTouchUpInside);
    button->setTag(tag);
    button->setTouchMode(TouchMode::OneByOne);
    return button;
}

void QZNumericKeypad::onKey(eng::Control* key, int event) {
    if (event != kTouchUpInside || !key) {
        return;
    }
    // The handler or the field may close the keypad or drop the key, so both are held until the
    // return.
    const eng::RefPtr<QZNumericKeypad> self(this);
    const eng::RefPtr<eng::Control> pressed(key);
    const int tag = key->getTag();
    if (_tapHandler) {
        QZMap::call(_tapHandler, {{"keyPressed", tag}, {"tag", getTag()}});
    }
    // Looked up after the handler has run, so a field that the script attached or detached
    // meanwhile counts.
    if (const eng::RefPtr<QZNumericInputDelegate> field = _current) {
        field->onKeyPress(key, tag);
    }
}

void QZNumericKeypad::attachNumericInput(QZNumericInputDelegate* field) {
    detachNumericInput();
    _current = field;
}

void QZNumericKeypad::detachNumericInput() {
    _current = nullptr;
}

QZNumericInputDelegate* QZNumericKeypad::getCurrentNumericInput() const {
    return _current.get();
}

QZKeypadStyle* QZNumericKeypad::getKeypadStyle() const {
    return _style.get();
}

void QZNumericKeypad::close() {
    // The removal can drop the last reference. A shared keypad leaves its field to onExit.
    const eng::RefPtr<QZNumericKeypad> self(this);
    if (!_shared) {
        detachNumericInput();
    }
    removeFromParent(!_shared);
}

bool QZNumericKeypad::onTouchBegan(eng::Touch* touch, eng::EventTouch* event) {
    const eng::RefPtr<QZNumericKeypad> self(this);
    const bool accepted = QZUIComponent::onTouchBegan(touch, event);
    if (!accepted) {
        if (const eng::RefPtr<QZNumericInputDelegate> field = _current) {
            field->onKeyPadCloseEvent();
        }
        close();
    }
    return accepted;
}

void QZNumericKeypad::onExit() {
    const eng::RefPtr<QZNumericKeypad> self(this);
    QZUIComponent::onExit();
    detachNumericInput();
}

void QZNumericKeypad::autoLocate() {
    if (!_current || !_style) {
        return;
    }
    const eng::Size pad = getContentSize();
    const eng::Size field = _current->getContentSize();
    const eng::Point origin = _current->convertToWorldSpace({0, 0});
    const eng::Size window = eng::Director::getInstance()->getWinSize();
    const eng::Point margin = _style->getMargin();
    const float fieldRight = origin.x + field.width / 2 + margin.x;
    const float fieldLeft = origin.x - field.width / 2 - margin.x;
    const float fieldTop = origin.y + field.height / 2;
    const float fieldBottom = origin.y - field.height / 2;
    float x = 0;
    float y = 0;
    if (!_style->getAlignHorizontal()) {
        // Above when it fits, otherwise below. In a window 720 high, with a pad of 300, a margin
        // of 10 and the field from 460 to 500, the top would be 810, so y is 460 - 300 - 10 = 150.
        y = fieldTop + pad.height + margin.y <= window.height ? fieldTop + margin.y
                                                              : fieldBottom - pad.height - margin.y;
        x = origin.x - pad.width / 2;
        if (x < 0 || x > window.width) {
            x = fieldRight + pad.width <= window.width ? fieldRight : fieldLeft - pad.width;
        }
        setPosition(x, y);
        return;
    }
    // An earlier call may have left the keypad shrunk, and only the last branch below sets another
    // scale.
    setScale(1);
    float scale = 1;
    if (fieldRight + pad.width < window.width) {
        x = fieldRight;
        y = fieldTop - pad.height;
    } else if (fieldLeft - pad.width > 0) {
        x = fieldLeft - pad.width;
        y = fieldTop - pad.height;
    } else if (fieldTop + pad.height + margin.y < window.height) {
        x = origin.x - pad.width / 2;
        y = fieldTop + margin.y;
    } else if (fieldBottom - pad.height - margin.y > 0) {
        x = origin.x - pad.width / 2;
        y = fieldBottom - margin.y - pad.height;
    } else {
        // Shrunk to the wider side; never turned over.
        const bool right = origin.x < window.width / 2;
        const float room = right ? window.width - fieldRight : fieldLeft;
        scale = pad.width > 0 ? std::clamp(room / pad.width, 0.0F, 1.0F) : 1;
        setScale(scale);
        // Scaling about the centre moves the drawn left edge in by half the lost width, which is
        // taken off here. With fieldRight 500, a pad of 400 and a scale of 0.5, x is 400 and the
        // keypad shows from 500 to 700.
        x = right ? fieldRight - (1 - scale) * pad.width / 2
                  : fieldLeft - scale * pad.width - (1 - scale) * pad.width / 2;
        y = fieldTop - scale * pad.height - (1 - scale) * pad.height / 2;
    }
    const float shown = scale * pad.height;
    const float below = (1 - scale) * pad.height / 2;
    // Judged by the drawn edges, not by y alone. Unscaled, a pad of 300 at y 500 in a window of
    // 720 comes down to 420; one that would stick out at both ends stands on the bottom edge.
    if (y + shown + below > window.height) {
        y = y + below < 0 ? -below : window.height - shown - below;
    } else if (y + below < 0) {
        y = -below;
    }
    setPosition(x, y);
}
