/*
 * Turns the single-line field into one whose text wraps at the inner width and hangs from the top.
 * init lets the base build its labels and scroll view, then restyles them; later changes to the
 * buffer mark the field for refresh, and the next draw calls showInputText, which sizes the scroll
 * content and, for a text lower than the field, places the cursor. Text sizes come from measured,
 * which lays out a throwaway label in the text label's style, so that style has to be set before
 * measuring.
 */
#include "ui/text/qz_text_area.h"

#include "engine/render/texture_2d.h"

#include <cmath>

QZTextArea* QZTextArea::create(const std::string& hint, eng::NinePatch* normal, eng::NinePatch* focus,
                               eng::NinePatch* disabled, float left, float right, float top, float bottom) {
    auto area = eng::makeRef<QZTextArea>();
    return area->init(hint, normal, focus, disabled, left, right, top, bottom) ? eng::autoreleased(area)
                                                                               : nullptr;
}

bool QZTextArea::init(const std::string& hint, eng::NinePatch* normal, eng::NinePatch* focus,
                      eng::NinePatch* disabled, float left, float right, float top, float bottom) {
    if (!QZTextInput::init(hint, normal, focus, disabled, left, right, top, bottom)) {
        return false;
    }
    // The base init clears this flag, so it has to be set after that call. attachWithIME passes it
    // to the keyboard.
    setMultiline(true);
    const eng::Size inner = getDimensions();
    QZLabel* label = getLabel();
    textStyle style = label->getStyle();
    style.vAlignment = 0;
    label->setStyle(style);
    // The width is fixed and the height left open, so the text wraps and gets as high as it needs;
    // the base had set these the other way round.
    label->setDimensions({inner.width, 0});
    // Held by its top left corner, the label grows downwards, so its y has to equal the height of
    // the scroll content. showInputText keeps the two equal.
    label->setAnchorPoint({0, 1});
    label->setPosition({0, getTextContainer()->getContentSize().height});

    QZLabel* hintLabel = getHintLabel();
    textStyle hintStyle = hintLabel->getStyle();
    hintStyle.vAlignment = 0;
    hintLabel->setStyle(hintStyle);

    // The view takes no touches itself: only the area's drags move it.
    getScrollView()->setDirection(eng::ScrollView::Direction::Vertical);
    getScrollView()->setViewSize(inner);
    // Measured before showInputText, because justifyCursor needs it to find the middle of the last
    // line.
    _lineHeight = std::trunc(measured("a", 0).height);
    showInputText();
    return true;
}

// A missing label or texture gives a size of 0 by 0, so callers need no check of their own.
eng::Size QZTextArea::measured(const std::string& text, float width) const {
    const QZLabel* label = getLabel();
    if (!label) {
        return {};
    }
    const eng::RefPtr<QZLabel> probe(QZLabel::create(text, {width, 0}, label->getStyle()));
    eng::Label* drawn = probe ? probe->getCurrentLabel() : nullptr;
    eng::Texture2D* texture = drawn ? drawn->getTexture() : nullptr;
    return texture ? texture->getContentSize() : eng::Size{};
}

eng::Size QZTextArea::separateString(const std::string& text) const {
    // An empty line is as high as a letter.
    const std::string whole = text.empty() || text.back() == '\n' ? text + 'a' : text;
    const float inner = getDimensions().width;
    // For "ab\n" the measured text is "ab\na": the height covers two lines, while the last line is
    // empty and the width stays 0.
    const float height = measured(whole, inner).height;
    const std::size_t newline = text.rfind('\n');
    const std::string last = newline == std::string::npos ? text : text.substr(newline + 1);
    float width = 0;
    if (!last.empty()) {
        // A label wrapped at a width is as wide as that width whatever its text, so the last line is
        // measured unwrapped: a line that wraps runs to the inner width.
        width = std::trunc(measured(last, 0).width);
        if (width > inner) {
            width = std::trunc(inner);
        }
    }
    return {width, height};
}

void QZTextArea::justifyCursor() {
    const QZLabel* hint = getHintLabel();
    const eng::ScrollView* view = getScrollView();
    if (!hint || !view) {
        return;
    }
    const eng::Size last = separateString(getText());
    // The text's lower edge lies at the inner height minus the text height, and half a line above
    // it is the middle of the last line. With an inner height of 100, a text height of 60 and
    // lines of 20, that is 100 - 60 + 10 = 50 above the view's origin.
    placeCursor({hint->getPosition().x + last.width,
                 view->getPosition().y + getDimensions().height - last.height + _lineHeight * 0.5F});
}

void QZTextArea::showInputText() {
    QZLabel* label = getLabel();
    eng::ScrollView* view = getScrollView();
    if (!label || !view) {
        return;
    }
    label->setText(getText());
    const eng::Size text = separateString(getText());
    const eng::Size inner = getDimensions();
    // A lower text gets content exactly as large as the view, which leaves nothing to scroll. From
    // equal height on, the content takes the text's size.
    if (text.height < inner.height) {
        view->setContentSize(inner);
        label->setPosition({0, inner.height});
        justifyCursor();
    } else {
        view->setContentSize(text);
        label->setPosition({0, text.height});
    }
}

void QZTextArea::onTouchMoved(eng::Touch* touch, eng::EventTouch* event) {
    const eng::RefPtr<QZTextArea> self(this);
    dragBy(touch, false);
    // This goes past QZTextInput::onTouchMoved, which would call dragBy again, count the same move
    // twice and scroll sideways.
    QZUIComponent::onTouchMoved(touch, event);
}

void QZTextArea::checkForInsert() {
    const QZLabel* label = getLabel();
    eng::Label* drawn = label ? label->getCurrentLabel() : nullptr;
    // Without a rendered text there is no height to compare with, and the text stays as it is.
    if (!drawn || !drawn->getTexture()) {
        return;
    }
    const eng::Size shown = drawn->getTexture()->getContentSize();
    MutableString* buffer = getInputText();
    const int cursor = buffer->getIter();
    buffer->setIter(static_cast<int>(getText().size()) + 1);
    std::string kept;
    for (std::string prefix = buffer->getPreviousWord(); !prefix.empty();
         prefix = buffer->getPreviousWord()) {
        const float height = std::trunc(measured(prefix, shown.width).height);
        if (height > 0 && height < shown.height) {
            kept = prefix;
        }
    }
    setInputText(kept);
    buffer->setIter(cursor);
}
