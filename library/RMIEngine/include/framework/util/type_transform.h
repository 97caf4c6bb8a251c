#pragma once

#include <string>

namespace cdf {

// The text of one number or boolean.
class CTypeTransform {
public:
    explicit CTypeTransform(int value) : _text(std::to_string(value)) {}
    explicit CTypeTransform(unsigned int value) : _text(std::to_string(value)) {}
    explicit CTypeTransform(short value) : _text(std::to_string(value)) {}
    explicit CTypeTransform(long value) : _text(std::to_string(value)) {}
    explicit CTypeTransform(long long value) : _text(std::to_string(value)) {}
    // With six decimals.
    explicit CTypeTransform(float value) : _text(std::to_string(value)) {}
    // Rounded to a whole number, with all its digits.
    explicit CTypeTransform(double value);
    explicit CTypeTransform(bool value) : _text(value ? "true" : "false") {}

    std::string toString() const { return _text; }

private:
    std::string _text;
};

} // namespace cdf
