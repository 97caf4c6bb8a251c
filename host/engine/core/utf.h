#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace eng {

// Takes one character off the front of a text that is not empty. Where the bytes are no valid UTF-8 it
// takes a single byte, and gives nothing.
std::optional<char32_t> takeCharacter(std::string_view& utf8);

// Both put U+FFFD in the place of what is invalid, and keep zeros.
std::u16string toUtf16(std::string_view utf8);
std::string toUtf8(std::u16string_view utf16);

} // namespace eng
