#pragma once

#include <optional>
#include <string>
#include <string_view>

// The XXTEA block cipher over a whole text, whose length travels in a last word. The key is cut, or padded
// with zeros, to 16 bytes.
namespace eng::xxtea {

// Empty for an empty text, which the cipher cannot carry.
std::string encrypt(std::string_view plain, std::string_view key);
// Nothing if the length word does not fit, which is how a wrong key or damage shows.
std::optional<std::string> decrypt(std::string cipher, std::string_view key);

} // namespace eng::xxtea
