#pragma once

#include <string>
#include <string_view>

class StringUtilsEx {
public:
    // Escapes only the space and the bytes from 128 up: "&", "=", "%" and "+" stay as they are.
    static std::string urlEncode(std::string_view text);
    // Appends "%" and two upper-case hexadecimal digits.
    static void appendEscaped(std::string& text, unsigned char byte);
};
