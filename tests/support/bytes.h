#pragma once

#include "framework/util/byte_store.h"

#include <string>
#include <string_view>

namespace support {

// The bytes that a text such as "10 04 ff" spells.
std::string bytes(std::string_view hexDigits);
// The inverse of bytes(): lower case, with a space between two bytes.
std::string hex(std::string_view data);

std::string toString(const void* data, int length);
std::string toString(const cdf::CByteStore& buffer);
void append(cdf::CByteStore& buffer, std::string_view data);

} // namespace support
