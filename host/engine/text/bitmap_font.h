#pragma once

#include "engine/core/export.h"

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>

namespace eng {

// A glyph's place in the page and on the line, in pixels. x and y are its top left corner in the page,
// from the page's top left; the offsets move it right and down from the pen at the line's top.
struct BitmapGlyph {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    int xOffset = 0;
    int yOffset = 0;
    int xAdvance = 0;
};

// A bitmap font's description in its plain-text form (docs/bitmap-fonts.md), read and checked as a
// whole: a description that breaks any rule of the form gives nothing. Any thread.
class ENG_EXPORT BitmapFont {
public:
    static std::optional<BitmapFont> read(std::string_view text);

    int getLineHeight() const { return _lineHeight; }
    // The page image's name as the description gives it, relative to the description's folder.
    const std::string& getPage() const { return _page; }
    // Null for a character that the font does not draw.
    const BitmapGlyph* glyph(char32_t character) const;
    // Pixels added to the pen between the two characters.
    int kerning(char32_t first, char32_t second) const;
    const std::unordered_map<char32_t, BitmapGlyph>& getGlyphs() const { return _glyphs; }

private:
    int _lineHeight = 0;
    std::string _page;
    std::unordered_map<char32_t, BitmapGlyph> _glyphs;
    std::map<std::pair<char32_t, char32_t>, int> _kernings;
};

} // namespace eng
