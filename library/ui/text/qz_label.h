#pragma once

#include "engine/render/renderer.h"
#include "engine/script/script_handler.h"
#include "engine/text/label.h"
#include "ui/core/qz_ui_component.h"
#include "ui/text/text_style.h"

#include <memory>
#include <string>

// 0 an outline of six copies around the text, 1 a drop shadow of two copies, 2 both; any other value
// draws no copies.
enum EnumLabelShadowType { kLabelShadowOutline = 0, kLabelShadowDrop = 1, kLabelShadowBoth = 2 };

// A text widget: one engine label, child at z-order 1, styled by a textStyle as a whole, with an outline
// or shadow, an underline, shortening with "..." to a width in points, and a tap that hands a data text
// to a script. It lays out lazily: setters mark it, and the next visit lays it out; setText lays out at
// once. Main thread.
//
// The outline is the engine label's own while that is in its new-label mode and the new outline is
// allowed; otherwise copies of the rendered text in the outline colour stand behind it.
class QZLabel : public QZUIComponent {
public:
    QZLabel();
    ~QZLabel() override;

    // Null when init fails.
    static QZLabel* create(const std::string& text, const eng::Size& dimensions, const textStyle& style);
    // White text with a white outline of 2 points.
    static QZLabel* create(const std::string& text, const std::string& fontName, float fontSize,
                           const eng::Size& dimensions, int hAlignment, int vAlignment);
    bool initLabelStyle(const std::string& text, const eng::Size& dimensions, const textStyle& style);

    // Its font name is always the default font file.
    virtual textStyle getStyle() const { return _style; }
    // Another style than the stored one makes a new engine label; the same style is only stored.
    virtual void setStyle(const textStyle& style);
    virtual eng::Label* getCurrentLabel() const { return _label.get(); }
    // Makes that engine label current; it is retained, but not added as a child.
    virtual void setCurrentLabel(eng::Label* label);
    // After shortening, the text is the shortened one.
    virtual void setText(const std::string& text);
    virtual const std::string& getText() const { return _text; }
    virtual bool getElipsisEnabled() const { return _elipsisEnabled; }
    virtual void setElipsisEnabled(bool enabled);
    virtual float getElipsisWidth() const { return _elipsisWidth; }
    virtual void setElipsisWidth(float width);
    std::uint8_t getOpacity() const override { return _opacity; }
    // Given to the engine label, every child and the copies; the component's own opacity stays.
    void setOpacity(std::uint8_t opacity) override;
    eng::Color3B getColor() const override { return _style.labelColor; }
    void setColor(const eng::Color3B& color) override;
    virtual eng::Point getLabelAnchorPoint() const { return _labelAnchorPoint; }
    virtual void setLabelAnchorPoint(const eng::Point& anchor);
    virtual eng::Size getDimensions() const { return _dimensions; }
    virtual void setDimensions(const eng::Size& dimensions);

    // Size and font change through setStyle; these only mark the label.
    void setFontSize(float) { _needsLayout = true; }
    void setFontName(const std::string&) { _needsLayout = true; }
    float getFontSize() const { return _label ? _label->getFontSize() : 0; }
    std::string getFontName() const { return _label ? _label->getFontFile() : std::string(); }

    // A width of 0 or less shows no outline or shadow; the angle is that of the drop shadow, in degrees.
    void setShadow(float width, const eng::Color3B& color, int type, float angle);
    // (1, 2) above a width of 2, else (1, 1 + width / 2).
    eng::Size getShadowOffset() const;
    // Recorded only.
    void setLineStroke(float width, const eng::Color3B& color);
    void setUnderLine(bool on, float width);
    void setUnderLine(bool on, float width, float offset);
    void setUseNewOutLine(bool use) { _useNewOutline = use; }
    void updateShadow();
    void updateContentSize();

    // A tap ending inside calls the handler with {self, data}. The label owns this handler.
    void registerDataScriptFunc(eng::ScriptHandler handler, const std::string& data);
    // The same with a handler that its owner keeps, and may release while the label lives on.
    void shareDataScriptFunc(std::weak_ptr<const eng::ScriptHandler> handler, const std::string& data);
    void unregisterDataScriprFunc();

    void needsLayout() override;
    void visit(eng::Renderer& renderer, const eng::AffineTransform& parentTransform,
               bool parentChanged) override;
    void draw(eng::Renderer& renderer, const eng::AffineTransform& transform, bool transformChanged) override;
    void onTouchEnded(eng::Touch* touch, eng::EventTouch* event) override;

    // How often the label was laid out, and how often it made a new engine label.
    long getLayoutCount() const { return _layouts; }

private:
    // Content size from the engine label, which stands in its middle, raised by the offset.
    void placeEngineLabel();
    // A new engine label for the text and the style, current and a child.
    void makeEngineLabel(const textStyle& style);
    // The text shortened so that it and "..." fit the ellipsis width.
    std::string shortened(const std::string& text) const;
    // How wide the engine label draws the text on one line. A label with a width in its dimensions is as
    // wide as them whatever its text, so it is measured without them.
    float runWidth() const;
    void removeShadowNode();
    void applyShadow();

    textStyle _style;
    eng::RefPtr<eng::Label> _label;
    bool _elipsisEnabled = false;
    float _elipsisWidth = 0;
    std::uint8_t _opacity = 255;
    eng::Color3B _underlineColor;
    eng::Point _labelAnchorPoint;
    eng::Size _dimensions;
    float _shadowWidth = 0;
    float _shadowAngle = 135;
    eng::Color3B _shadowColor;
    int _shadowType = -1;
    std::string _text;
    eng::RefPtr<eng::Node> _shadowNode;
    float _strokeWidth = 0;
    eng::Color3B _strokeColor;
    bool _initialised = false;
    bool _underline = false;
    float _underlineWidth = 0;
    float _underlineOffset = 4;
    eng::Color3B _currentColor;
    bool _needsLayout = true;
    eng::ScriptHandler _dataHandler;
    std::weak_ptr<const eng::ScriptHandler> _sharedDataHandler;
    std::string _data;
    bool _useNewOutline = true;
    eng::PrimitiveCommand _underlineCommand;
    long _layouts = 0;
};
