/*
 * Holds 8-bit colours, opaque white by default, and tints one by another.
 */
#pragma once

#include <cstdint>

namespace eng {

struct Color3B {
    bool operator==(const Color3B&) const = default;

    std::uint8_t r = 255;
    std::uint8_t g = 255;
    std::uint8_t b = 255;
};

struct Color4B {
    bool operator==(const Color4B&) const = default;

    std::uint8_t r = 255;
    std::uint8_t g = 255;
    std::uint8_t b = 255;
    std::uint8_t a = 255;
};

// Each channel times the other's, over 255.
constexpr Color3B modulate(Color3B first, Color3B second) {
    // The products are formed in int and cut down: 128 * 128 / 255 gives 64, and 255 leaves the
    // other channel unchanged.
    return {static_cast<std::uint8_t>(first.r * second.r / 255),
            static_cast<std::uint8_t>(first.g * second.g / 255),
            static_cast<std::uint8_t>(first.b * second.b / 255)};
}

} // namespace eng
