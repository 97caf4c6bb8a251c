// Reads hostile bitmap-font descriptions. Nothing crashes; a description that reads has one line height
// and page, glyphs of sizes within the page's reach, and reads the same with CR LF line ends.

#include "engine/text/bitmap_font.h"
#include "require.h"

#include <string>

namespace {

std::string withCrLf(std::string_view text) {
    std::string out;
    for (const char c : text) {
        if (c == '\n') {
            out += '\r';
        }
        out += c;
    }
    return out;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const std::optional<eng::BitmapFont> font = eng::BitmapFont::read(text);
    if (!font) {
        return 0;
    }
    require(font->getLineHeight() > 0 && !font->getPage().empty(), "a font has a line height and a page");
    for (const auto& [id, glyph] : font->getGlyphs()) {
        require(id <= 0x10FFFF, "a glyph is a character");
        require(glyph.x >= 0 && glyph.y >= 0 && glyph.width >= 0 && glyph.height >= 0 &&
                    glyph.x + glyph.width <= 2 * 65535 && glyph.y + glyph.height <= 2 * 65535,
                "a glyph lies within reach of the page");
    }
    if (text.find('\r') == std::string_view::npos) {
        const std::optional<eng::BitmapFont> again = eng::BitmapFont::read(withCrLf(text));
        require(again && again->getGlyphs().size() == font->getGlyphs().size() &&
                    again->getPage() == font->getPage() && again->getLineHeight() == font->getLineHeight(),
                "CR LF line ends read the same");
    }
    return 0;
}
