#pragma once

#include "engine/render/renderer.h"
#include "ui/core/qz_image.h"

#include <string>

// The blinking caret of the text field and the text area: a picture, or in line mode a vertical line that
// it draws itself, centred on its origin. It blinks from its initialisation until it is cleaned up. A
// line cursor has no sprite, so the picture's operations on it change nothing that is drawn, except
// those that give it a picture. Main thread.
class Cursor : public QZImage {
public:
    // The picture variants; autoreleased, null when the picture cannot be made.
    static Cursor* create(const std::string& path);
    static Cursor* create(const std::string& path, const eng::Size& size);
    // Line mode, with no picture.
    bool init() override;
    bool init(const std::string& path) override;
    bool init(const std::string& path, const eng::Size& size) override;

    virtual eng::Color4B getCursorColor() const { return _cursorColor; }
    virtual void setCursorColor(const eng::Color4B& color) { _cursorColor = color; }
    // Pixels.
    virtual float getWidth() const { return _width; }
    virtual void setWidth(float width) { _width = width; }
    // Points.
    virtual float getHeight() const { return _height; }
    virtual void setHeight(float height) { _height = height; }
    // Seconds for one blink: the interval that init starts, whatever setBlinkInterval runs since.
    virtual float getBlinkInterval() const { return _blinkInterval; }
    // Replaces the running blink; the interval that init starts stays as it is.
    void setBlinkInterval(float seconds);
    bool isLineMode() const { return _lineMode; }

    void draw(eng::Renderer& renderer, const eng::AffineTransform& transform, bool transformChanged) override;

    // The tag of the blink action.
    static constexpr int kBlinkTag = 1024;

private:
    eng::Color4B _cursorColor{255, 0, 0, 255};
    float _width = 3;
    float _height = 20;
    float _blinkInterval = 1;
    bool _lineMode = false;
    eng::PrimitiveCommand _line;
};
