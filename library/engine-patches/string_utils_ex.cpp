/*
 * Builds an escaped copy byte by byte, so a multi-byte UTF-8 character becomes several escapes:
 * the bytes C3 A9 give "%C3%A9", and a space gives "%20".
 */
#include "engine-patches/string_utils_ex.h"

std::string StringUtilsEx::urlEncode(std::string_view text) {
    std::string encoded;
    for (const unsigned char byte : text) {
        if (byte == ' ' || byte >= 128) {
            appendEscaped(encoded, byte);
        } else {
            encoded += static_cast<char>(byte);
        }
    }
    return encoded;
}

void StringUtilsEx::appendEscaped(std::string& text, unsigned char byte) {
    constexpr const char* kDigits = "0123456789ABCDEF";
    text += {'%', kDigits[byte >> 4], kDigits[byte & 0xF]};
}
