#pragma once

#include "engine/core/color.h"

#include <cstdint>

namespace eng {

// The vertex colour of a textured node: for a texture of premultiplied alpha, the colour is multiplied
// by the opacity too.
inline Color4B tintedVertex(const Color3B& color, std::uint8_t opacity, bool premultiplied) {
    if (!premultiplied) {
        return {color.r, color.g, color.b, opacity};
    }
    const auto scale = [opacity](std::uint8_t channel) {
        return static_cast<std::uint8_t>(channel * opacity / 255);
    };
    return {scale(color.r), scale(color.g), scale(color.b), opacity};
}

} // namespace eng
