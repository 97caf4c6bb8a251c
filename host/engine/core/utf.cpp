#include "engine/core/utf.h"

#include <bit>

namespace eng {
namespace {

constexpr char32_t kReplacement = 0xFFFD;
constexpr char32_t kHighSurrogates = 0xD800;
constexpr char32_t kLowSurrogates = 0xDC00;
// The first character that needs one, two, three and four bytes, and the end of them all.
constexpr char32_t kFirstOfLength[] = {0, 0x80, 0x800, 0x10000, 0x110000};

bool isIn(char32_t surrogates, char32_t unit) {
    return (unit & ~0x3FFU) == surrogates;
}

bool isSurrogate(char32_t unit) {
    return isIn(kHighSurrogates, unit) || isIn(kLowSurrogates, unit);
}

void appendUtf8(std::string& text, char32_t character) {
    int trailing = 0;
    while (character >= kFirstOfLength[trailing + 1]) {
        ++trailing;
    }
    text += static_cast<char>((trailing ? 0xFF80 >> trailing : 0) | character >> 6 * trailing);
    while (trailing-- > 0) {
        text += static_cast<char>(0x80 | (character >> 6 * trailing & 0x3F));
    }
}

} // namespace

std::optional<char32_t> takeCharacter(std::string_view& utf8) {
    const unsigned char lead = utf8.front();
    utf8.remove_prefix(1);
    const std::size_t length = std::countl_one(lead);
    if (length == 0) {
        return lead;
    }
    if (length == 1 || length > 4 || utf8.size() < length - 1) {
        return std::nullopt;
    }
    char32_t character = lead & 0x7F >> length;
    for (const unsigned char byte : utf8.substr(0, length - 1)) {
        if ((byte & 0xC0) != 0x80) {
            return std::nullopt;
        }
        character = character << 6 | (byte & 0x3F);
    }
    if (character < kFirstOfLength[length - 1] || character >= kFirstOfLength[length] ||
        isSurrogate(character)) {
        return std::nullopt;
    }
    utf8.remove_prefix(length - 1);
    return character;
}

std::u16string toUtf16(std::string_view utf8) {
    std::u16string units;
    while (!utf8.empty()) {
        const char32_t character = takeCharacter(utf8).value_or(kReplacement);
        if (character > 0xFFFF) {
            units += static_cast<char16_t>(kHighSurrogates | (character - 0x10000) >> 10);
            units += static_cast<char16_t>(kLowSurrogates | (character & 0x3FF));
        } else {
            units += static_cast<char16_t>(character);
        }
    }
    return units;
}

std::string toUtf8(std::u16string_view utf16) {
    std::string text;
    for (std::size_t index = 0; index < utf16.size(); ++index) {
        const char32_t unit = utf16[index];
        if (isIn(kHighSurrogates, unit) && index + 1 < utf16.size() &&
            isIn(kLowSurrogates, utf16[index + 1])) {
            appendUtf8(text, 0x10000 + ((unit & 0x3FF) << 10 | (utf16[++index] & 0x3FF)));
        } else {
            appendUtf8(text, isSurrogate(unit) ? kReplacement : unit);
        }
    }
    return text;
}

} // namespace eng
