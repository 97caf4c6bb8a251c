#pragma once

#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace cdf {

// One letter of a date or interval pattern. A run of the letter is a field as wide as the run; every
// other character is literal.
struct STimeField {
    char letter;
    int minimum;
    int maximum;
};

// Hands each field of the text to `store`, in order. False at the first one that is missing, has a
// width that its letter does not allow, or is out of range. Literals are not compared.
bool parseTimePattern(std::span<const STimeField> fields, std::string_view text, std::string_view pattern,
                      const std::function<void(char letter, int value)>& store);

// Replaces each run by its zero-padded value; a value with more digits widens its field. Nothing if
// a width is not allowed or the text would reach 100 characters.
std::optional<std::string> formatTimePattern(std::span<const STimeField> fields, std::string_view pattern,
                                             const std::function<long long(char letter)>& valueOf);

} // namespace cdf
