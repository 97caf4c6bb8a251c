#pragma once

#include "ui/text/qz_text_input.h"

// The multi-line text field: the text wraps at the inner width and grows downwards from the top, the
// cursor stands at the end of the last line, a drag scrolls vertically, and the keyboard opens in
// multi-line mode. The text is always shown as entered, whatever the password flag. A text taller than
// the field scrolls only by dragging. Main thread.
class QZTextArea : public QZTextInput {
public:
    // Autoreleased, null when init fails.
    static QZTextArea* create(const std::string& hint, eng::NinePatch* normal, eng::NinePatch* focus,
                              eng::NinePatch* disabled, float left, float right, float top, float bottom);
    using QZTextInput::init;
    bool init(const std::string& hint, eng::NinePatch* normal, eng::NinePatch* focus,
              eng::NinePatch* disabled, float left, float right, float top, float bottom) override;

    // The width of the text's last line, at most the inner width, and the height of the whole text, as
    // the text label lays them out; an empty last line is one line high and no wide.
    eng::Size separateString(const std::string& text) const;
    // Puts the cursor at the end of the last line, in its middle.
    void justifyCursor();
    // Shortens the text to the shortest prefix that lays out lower than the text label does now.
    void checkForInsert();

    void showInputText() override;
    void onTouchMoved(eng::Touch* touch, eng::EventTouch* event) override;

private:
    // Of the text label's rendered engine label for the text, wrapped at the width (0 for none).
    eng::Size measured(const std::string& text, float width) const;

    // Whole points.
    float _lineHeight = 0;
};
