#pragma once

#include "engine/core/geometry.h"
#include "engine/core/ref.h"
#include "engine/core/ref_ptr.h"
#include "engine/core/values.h"

#include <map>
#include <string>

// The layout, look and key labels of a numeric keypad: a grid of keys of one size, the pictures of a key
// and of the pad, the key titles' font and colours, the order in which key tags fill the grid, and the
// title of each key by its tag. Tags 9 and 11 are the backspace and clear keys of a numeric field. The
// close-button pictures and the disabled background are kept for scripts; the keypad uses neither. Main
// thread.
class QZKeypadStyle : public eng::Ref {
public:
    // Key titles by key tag.
    using KeyLabels = std::map<unsigned, eng::RefPtr<eng::String>>;

    QZKeypadStyle();
    ~QZKeypadStyle() override;
    // The defaults with a copy of the map. The caller receives the one reference: the style is not
    // autoreleased.
    static QZKeypadStyle* create(const KeyLabels& labels);
    // A new map: "1" to "9" for the tags 0 to 8, "<" for 9, "0" for 10 and "C" for 11.
    static KeyLabels getDefaultStyleMap();

    // Columns and rows.
    virtual unsigned getWidth() const { return _width; }
    virtual void setWidth(unsigned width) { _width = width; }
    virtual unsigned getHeight() const { return _height; }
    virtual void setHeight(unsigned height) { _height = height; }
    // Points between keys, both ways.
    virtual float getGap() const { return _gap; }
    virtual void setGap(float gap) { _gap = gap; }
    // Points between the grid and the pad's edges.
    virtual eng::Point getPadding() const { return _padding; }
    virtual void setPadding(const eng::Point& padding) { _padding = padding; }
    virtual eng::Size getKeySize() const { return _keySize; }
    virtual void setKeySize(const eng::Size& size) { _keySize = size; }
    // Whether the pad goes beside its field first, rather than above or below it.
    virtual bool getAlignHorizontal() const { return _alignHorizontal; }
    virtual void setAlignHorizontal(bool horizontal) { _alignHorizontal = horizontal; }
    // Points kept between the pad and its field.
    virtual eng::Point getMargin() const { return _margin; }
    virtual void setMargin(const eng::Point& margin) { _margin = margin; }
    virtual std::string getFontName() const { return _fontName; }
    virtual void setFontName(const std::string& name) { _fontName = name; }
    virtual unsigned getFontSize() const { return _fontSize; }
    virtual void setFontSize(unsigned size) { _fontSize = size; }
    // Picture files; an empty name is no picture.
    virtual std::string getNormalBackground() const { return _normalBackground; }
    virtual void setNormalBackground(const std::string& file) { _normalBackground = file; }
    virtual std::string getPressedBackground() const { return _pressedBackground; }
    virtual void setPressedBackground(const std::string& file) { _pressedBackground = file; }
    virtual std::string getDisabledBackground() const { return _disabledBackground; }
    virtual void setDisabledBackground(const std::string& file) { _disabledBackground = file; }
    virtual std::string getKeypadBackground() const { return _keypadBackground; }
    virtual void setKeypadBackground(const std::string& file) { _keypadBackground = file; }
    virtual std::string getCloseButtonNormal() const { return _closeButtonNormal; }
    virtual void setCloseButtonNormal(const std::string& file) { _closeButtonNormal = file; }
    virtual std::string getCloseButtonSelected() const { return _closeButtonSelected; }
    virtual void setCloseButtonSelected(const std::string& file) { _closeButtonSelected = file; }
    // "#RRGGBB".
    virtual std::string getKeyNormalColor() const { return _keyNormalColor; }
    virtual void setKeyNormalColor(const std::string& color) { _keyNormalColor = color; }
    virtual std::string getKeySelectedColor() const { return _keySelectedColor; }
    virtual void setKeySelectedColor(const std::string& color) { _keySelectedColor = color; }
    // Key tags separated by commas, in the order in which they fill the grid.
    virtual std::string getNumList() const { return _numList; }
    virtual void setNumList(const std::string& list) { _numList = list; }

    const KeyLabels& getKeypadMap() const { return _keyLabels; }
    void setKeypadMap(const KeyLabels& labels);
    // The title of the key; null without one.
    const std::string* getKeyLabel(unsigned tag) const;

private:
    unsigned _width = 4;
    unsigned _height = 3;
    float _gap = 10;
    eng::Point _margin{15, 15};
    eng::Size _keySize{45, 45};
    bool _alignHorizontal = true;
    eng::Point _padding{10, 10};
    std::string _fontName = "MicrosoftYaHei";
    unsigned _fontSize = 30;
    std::string _normalBackground;
    std::string _pressedBackground;
    std::string _disabledBackground;
    std::string _keypadBackground;
    std::string _closeButtonNormal;
    std::string _closeButtonSelected;
    std::string _keyNormalColor = "#FFFFFF";
    std::string _keySelectedColor = "#FFFF86";
    std::string _numList = "0,1,2,3,4,5,6,7,8,9,10,11";
    KeyLabels _keyLabels;
};
