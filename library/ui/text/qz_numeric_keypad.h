#pragma once

#include "engine/core/ref_ptr.h"
#include "engine/script/script_handler.h"
#include "ui/core/qz_ui_component.h"

#include <memory>
#include <string>
#include <vector>

namespace eng {
class ControlButton;
class Layer;
} // namespace eng

class QZKeypadStyle;
class QZNumericInputDelegate;

// The on-screen number pad of the numeric fields: a grid of key buttons on a background, built once from
// a style. The shared keypad is the one that a tapped field moves next to itself; it hands every key to
// the field it serves, and a touch outside it closes it. Every removal from the screen lets the field go.
// A key calls the tap handler, with {keyPressed, tag}, before the field hears of it. Its position is its
// unscaled lower left corner, and it scales about its centre. Main thread.
class QZNumericKeypad : public QZUIComponent {
public:
    QZNumericKeypad();
    ~QZNumericKeypad() override;
    // Null when init fails. A shared keypad becomes the shared one, which holds its only reference in
    // place of the previous one's; any other is autoreleased.
    static QZNumericKeypad* create(QZKeypadStyle* style, bool shared);
    using QZUIComponent::init;
    // False without a style, and for a keypad built already.
    bool init(QZKeypadStyle* style, bool shared);
    // Null, after a warning in the general log, when there is none.
    static QZNumericKeypad* getInstance();
    // The shared keypad belongs to one game: a restart lets it go.
    static void purgeSharedKeypad();

    // Lets the previous field go and holds this one.
    void attachNumericInput(QZNumericInputDelegate* field);
    void detachNumericInput();
    virtual QZNumericInputDelegate* getCurrentNumericInput() const;
    virtual QZKeypadStyle* getKeypadStyle() const;
    bool isShared() const { return _shared; }
    // Beside the field, or above or below it, shrunk when it fits nowhere, and kept inside the window
    // vertically. Nothing without a field.
    void autoLocate();
    // Off the screen; a keypad that is not shared lets its field go first and is also cleaned up.
    void close();

    // A handler replaces the last one.
    void registerTapScriptFunc(eng::ScriptHandler handler) { _tapHandler = std::move(handler); }
    void unregisterTapScriptFunc() { _tapHandler = eng::ScriptHandler(); }

    // The key tags in the order of the text, each piece the leading number of what lies between commas;
    // 0, 1, ... for as many keys as the style names when the counts differ.
    std::vector<int> splitNumList(const std::string& text) const;
    // The key of the tag in the style's look, not yet placed. Null without a style.
    eng::ControlButton* standardButtonWithNumber(int tag);

    // A touch that the keypad does not take closes it, after telling its field.
    bool onTouchBegan(eng::Touch* touch, eng::EventTouch* event) override;
    // Lets the field go.
    void onExit() override;

private:
    void onKey(eng::Control* key, int event);

    eng::RefPtr<QZKeypadStyle> _style;
    eng::RefPtr<QZNumericInputDelegate> _current;
    bool _shared = false;
    eng::ScriptHandler _tapHandler;
    eng::RefPtr<eng::Layer> _keys;
    // This keypad while it lives, for the keys' actions: a key may outlive it.
    std::shared_ptr<QZNumericKeypad*> _self;
};
