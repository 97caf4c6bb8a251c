#pragma once

#include "engine/core/geometry.h"
#include "engine/core/ref.h"
#include "ui/text/text_style.h"

#include <string>

// A text, dimensions and a style that scripts keep for a state of a link label. The flags say what was
// set; nothing in the library reads them.
class LinkLabelAttributes : public eng::Ref {
public:
    static LinkLabelAttributes* create() { return eng::autoreleased(eng::makeRef<LinkLabelAttributes>()); }

    virtual void setText(const std::string& text) {
        _text = text;
        _textSet = true;
    }
    virtual const std::string& getText() const { return _text; }
    virtual eng::Size getDimensions() const { return _dimensions; }
    virtual void setDimensions(const eng::Size& dimensions) {
        _dimensions = dimensions;
        _dimensionsSet = true;
    }
    virtual textStyle getStyle() const { return _style; }
    virtual void setStyle(const textStyle& style) {
        _style = style;
        _styleSet = true;
    }

    bool isTextSet() const { return _textSet; }
    bool isDimensionsSet() const { return _dimensionsSet; }
    bool isStyleSet() const { return _styleSet; }

private:
    eng::Size _dimensions;
    textStyle _style;
    std::string _text;
    bool _textSet = false;
    bool _dimensionsSet = false;
    bool _styleSet = false;
};
