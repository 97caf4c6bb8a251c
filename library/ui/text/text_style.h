#pragma once

#include "engine/core/color.h"

#include <string>

// How a piece of text looks; a plain value, copied wherever it goes. Scripts hold it as a table with these
// twelve keys. The labels draw every text with kDefaultFontFile and keep that path as the font name; bold,
// italic and leading are carried and compared, never drawn by a label.
struct textStyle {
    bool operator==(const textStyle&) const = default;

    std::string fontName;
    // Points; fonts are taken at its whole part.
    float fontSize = 0;
    eng::Color3B labelColor{0, 0, 0};
    bool IsUnderLine = false;
    bool IsBold = false;
    // 0 left, 1 centre, 2 right.
    int hAlignment = 0;
    // 0 top, 1 centre, 2 bottom.
    int vAlignment = 0;
    bool IsItalic = false;
    // The outline, in points; 0 for none.
    float lineWidth = 0;
    eng::Color3B lineColor{0, 0, 0};
    float leading = 0;
    // Points upwards from the middle of the label.
    float offsetY = 0;
};

// The font file of every text widget, whatever a style names. The app ships none: the font cache then puts
// the system's CJK font in its place.
inline constexpr const char* kDefaultFontFile = "Font/MicrosoftYaHei.ttf";
