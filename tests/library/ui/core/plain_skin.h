#pragma once

#include "engine/render/texture_2d.h"
#include "engine/scene/nine_patch.h"
#include "tests/support/gl_context.h"

#include <cstdint>
#include <vector>

namespace support {

// An autoreleased white skin of the size, from 4x4 texels with caps of one texel.
inline eng::NinePatch* plainSkin(const eng::Size& size) {
    static eng::RefPtr<eng::Texture2D> texture = [] {
        useGLContext();
        std::vector<std::uint8_t> texels(std::size_t{64}, 255);
        auto made = eng::makeRef<eng::Texture2D>();
        made->initWithData(texels.data(), texels.size(), eng::PixelFormat::RGBA8888, 4, 4, {4, 4});
        return made;
    }();
    eng::NinePatch* skin =
        eng::NinePatch::createWithTexture(texture.get(), {{0, 0}, {4, 4}}, {{1, 1}, {2, 2}});
    skin->setContentSize(size);
    return skin;
}

} // namespace support
