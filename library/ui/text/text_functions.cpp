/*
 * Counts characters, breaks text into lines by pixel width and reads hexadecimal colours. The line
 * breaking measures UTF-16 units through scanUnit and cuts its lines out of the same converted
 * string, so positions and slices agree. The colour reader goes through hexPair to hexDigit, which
 * turns unusable input into 0 instead of failing.
 */
#include "ui/text/text_functions.h"

#include "engine/core/log.h"
#include "engine/core/utf.h"
#include "engine/text/font_atlas_cache.h"
#include "ui/text/text_scan.h"
#include "ui/text/text_style.h"

namespace {

int hexDigit(std::string_view text, std::size_t index) {
    // A position past the end counts 0, so a short colour still reads: "#F" gives red 16 * 15 + 0
    // = 240, with green and blue 0.
    if (index >= text.size()) {
        return 0;
    }
    const char digit = text[index];
    if (digit >= '0' && digit <= '9') {
        return digit - '0';
    }
    if (digit >= 'a' && digit <= 'f') {
        return digit - 'a' + 10;
    }
    if (digit >= 'A' && digit <= 'F') {
        return digit - 'A' + 10;
    }
    return 0;
}

std::uint8_t hexPair(std::string_view text, std::size_t index) {
    return static_cast<std::uint8_t>(16 * hexDigit(text, index) + hexDigit(text, index + 1));
}

} // namespace

int getCharacterNums(std::string_view text) {
    int count = 0;
    for (std::size_t index = 0; index < text.size(); ++count) {
        index += static_cast<unsigned char>(text[index]) >= 0x80 ? 3 : 1;
    }
    return count;
}

std::vector<std::string> getTextNewlineInfoByPixel(int startX, int maxWidth, const std::string& text,
                                                   const std::string&, float fontSize) {
    std::vector<std::string> lines;
    const int size = eng::FontAtlas::sizeOf(fontSize);
    eng::FontAtlas* atlas =
        size >= 1 ? eng::FontAtlasCache::getInstance()->getFontAtlas(kDefaultFontFile, size) : nullptr;
    if (!atlas) {
        return lines;
    }
    const std::u16string units = eng::toUtf16(text);
    const auto lineOf = [&units](std::size_t begin, std::size_t end) {
        return eng::toUtf8(std::u16string_view(units).substr(begin, end - begin));
    };
    const auto limit = static_cast<float>(maxWidth);
    auto x = static_cast<float>(startX);
    std::size_t lineStart = 0;
    bool retried = false;
    std::size_t index = 0;
    while (index < units.size()) {
        const ScannedUnit unit = scanUnit(*atlas, units[index], fontSize);
        if (unit.kind != ScannedUnit::kLetter) {
            x += unit.width;
            ++index;
            continue;
        }
        // With startX 0, a limit of 25 and letters 10 wide, x goes 0, 11, 22; the third letter
        // would reach 32, so it opens a new line and x becomes 10.
        if (x + unit.width <= limit) {
            x += unit.width + 1;
        } else if (index > lineStart) {
            lines.push_back(lineOf(lineStart, index));
            lineStart = index;
            x = unit.width;
        } else if (!retried) {
            // The very first letter does not fit beside startX: an empty line stands for that row
            // and the same letter is tried again from 0. `retried` keeps this from looping.
            lines.emplace_back();
            x = 0;
            retried = true;
            continue;
        } else {
            eng::logDebug("getTextNewlineInfoByPixel error!!!! w is too small!");
            break;
        }
        retried = false;
        ++index;
    }
    // Empty text also arrives here and gives one empty line.
    lines.push_back(lineOf(lineStart, units.size()));
    return lines;
}

eng::Color3B color6_to_ccc3(std::string_view text) {
    return {hexPair(text, 1), hexPair(text, 3), hexPair(text, 5)};
}
