#pragma once

#include "engine/core/ref_ptr.h"
#include "engine/script/script_handler.h"
#include "ui/core/qz_hbox.h"
#include "ui/core/qz_ui_component.h"
#include "ui/core/qz_vbox.h"
#include "ui/text/text_style.h"

#include <memory>
#include <string>

struct HtmlElement;
class QZLabel;

// A text in the markup of FONT, IMG and BR shown as rows of labels and pictures: a vertical box, the
// container, of horizontal boxes. Runs wrap at the width of its size by the advances of the default
// font, at any character, with no regard to words; a zero width lets every run stand in one label.
// Markup that does not parse shows whole, tags included, as plain text in the default style.
//
// Runs and pictures with DATA are tappable: their tap calls the rich text's data handler with {self,
// data}, self being the label or picture. They borrow that handler, so they call the one the rich text
// holds at the time of the tap, and only the rich text releases it. The rich text calls no handler
// itself. Main thread.
class QZRichText : public QZUIComponent {
public:
    // Bounds of what markup may ask for: points of a font, of an outline, and of a picture's side.
    static constexpr float kMostFontSize = 256;
    static constexpr float kMostStrokeWidth = 32;
    static constexpr float kMostPictureSide = 2048;

    QZRichText();
    ~QZRichText() override;

    // Null when init fails.
    static QZRichText* create(eng::ScriptHandler handler, const std::string& text, const textStyle& style,
                              const eng::Size& size);
    using QZUIComponent::init;
    // Every run starts from the style, whose leading is the gap between rows; the size's width is where
    // runs wrap.
    virtual bool init(const std::string& text, const textStyle& style, eng::ScriptHandler handler,
                      const eng::Size& size);

    // Builds the rows again, the same text included.
    void setText(const std::string& text);
    const std::string& getText() const { return _text; }

    void registerDataScriptFunc(eng::ScriptHandler handler) { *_dataHandler = std::move(handler); }
    void unregisterDataScriptFunc() { *_dataHandler = eng::ScriptHandler(); }
    // A pressed rich text grows to 1.1 and shrinks back at the end of the touch; also touch on or off.
    void setClickToEnlarge(bool enlarge);
    bool getClickToEnlarge() const { return _clickToEnlarge; }

    virtual QZVBox* getContainer() const { return _container.get(); }
    // Only held; the rows are made children by the build.
    virtual void setContainer(QZVBox* container);
    // The container laid out, and its size taken.
    void needsLayout() override;

    // "true" in any case.
    static bool getBoolValueByStr(const std::string& text);
    // "kTextAlignmentLeft", "...Center", "...Right" in any case: 0, 1, 2; anything else 1.
    static int getTextAlignmentByStr(const std::string& text);
    // "kVerticalTextAlignmentTop", "...Center", "...Bottom" in any case: 0, 1, 2; anything else 0.
    static int getVTextAlignmentByStr(const std::string& text);
    // "#RRGGBB": the first character is skipped, and a digit that is not hexadecimal or is missing is 0. A
    // text shorter than five characters is black.
    static eng::Color3B getColor3BByStr(const std::string& text);
    // Every occurrence, never searching what was put in; an empty pattern leaves the text as it is.
    static void string_replace(std::string& text, const std::string& from, const std::string& to);
    // "&amp;", "&lt;", "&gt;" and "&quot;", in that order, each across the whole text: so "&amp;lt;" is "<".
    static std::string unEscapText(const std::string& text);

    bool onTouchBegan(eng::Touch* touch, eng::EventTouch* event) override;
    void onTouchEnded(eng::Touch* touch, eng::EventTouch* event) override;
    // Shrinks back as at an end; the component then reports the cancel as usual.
    void onTouchCancelled(eng::Touch* touch, eng::EventTouch* event) override;

private:
    struct Run;

    // Every child, with clean-up.
    void removeRows();
    void build();
    // A new row at the bottom, current.
    void addRow();
    void addPicture(const HtmlElement& element);
    Run runOf(const HtmlElement& element) const;
    // The run's label, tappable with its data.
    QZLabel* labelOf(const std::string& text, const Run& run) const;
    // Wraps the run from the current row on; the row it ends on becomes current.
    void wrap(const Run& run);
    // The run's BG picture, when it can be made, centred behind the label.
    void addBackground(QZLabel* label, const Run& run) const;
    void zoomTo(float scale);

    textStyle _style;
    eng::Size _size;
    // Shared with the tappable children, which hold it weakly.
    std::shared_ptr<eng::ScriptHandler> _dataHandler = std::make_shared<eng::ScriptHandler>();
    bool _clickToEnlarge = false;
    std::string _text;
    eng::RefPtr<QZVBox> _container;
    // The row being filled, while building.
    QZHBox* _row = nullptr;
};
