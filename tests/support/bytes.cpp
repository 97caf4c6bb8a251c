/*
 * Converts between raw bytes, spaced hex text and byte stores.
 */
#include "tests/support/bytes.h"

#include <cstdio>

namespace support {

std::string bytes(std::string_view hexDigits) {
    std::string digits(hexDigits);
    // Without spaces each pair starts at an even offset: "10 04 ff" becomes "1004ff", three bytes.
    std::erase(digits, ' ');
    std::string data;
    for (std::size_t offset = 0; offset < digits.size(); offset += 2) {
        data += static_cast<char>(std::stoi(digits.substr(offset, 2), nullptr, 16));
    }
    return data;
}

std::string hex(std::string_view data) {
    std::string text;
    // Unsigned, since a negative char would print as ffffffff.
    for (const unsigned char byte : data) {
        char digits[4];
        std::snprintf(digits, sizeof digits, " %02x", byte);
        text += digits;
    }
    // Drops the leading space; an empty text stays empty.
    return text.erase(0, 1);
}

std::string toString(const void* data, int length) {
    const auto* start = static_cast<const char*>(data);
    return {start, start + length};
}

std::string toString(const cdf::CByteStore& buffer) {
    return toString(buffer.getData(), buffer.getDataSize());
}

void append(cdf::CByteStore& buffer, std::string_view data) {
    buffer.append(data.data(), static_cast<int>(data.size()));
}

} // namespace support
