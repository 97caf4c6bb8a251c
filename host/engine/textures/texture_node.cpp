/*
 * Draws one texture as a single tinted quad, rebuilt from the node's size, colour and transform at
 * each draw and queued with the renderer. The quad and its command are members because the
 * renderer is handed their addresses.
 */
#include "engine/textures/texture_node.h"

#include "engine/render/gl_program.h"
#include "engine/render/program_names.h"

namespace eng {

TextureNode* TextureNode::create(Texture2D* texture) {
    return texture ? autoreleased(makeRef<TextureNode>(texture)) : nullptr;
}

// Reads the texture at once, so it must not be null; create() checks that.
TextureNode::TextureNode(Texture2D* texture) : _texture(texture) {
    setContentSize(texture->getContentSize());
    setAnchorPoint({0.5F, 0.5F});
}

void TextureNode::draw(Renderer& renderer, const AffineTransform& transform, bool /*transformChanged*/) {
    const Size size = getContentSize();
    const auto wide = static_cast<float>(_texture->getPixelsWide());
    const auto high = static_cast<float>(_texture->getPixelsHigh());
    if (size.width <= 0 || size.height <= 0 || wide <= 0 || high <= 0) {
        return;
    }
    // The image's top row is at t = 0.
    const Size content = _texture->getContentSize();
    // The content may fill only part of the texture: 100 by 60 in 128 by 64 ends at 0.78125 and
    // 0.9375. The corners use the node's own size, so resizing the node stretches the image.
    const float right = content.width / wide;
    const float bottom = content.height / high;
    const Color3B tint = getDisplayedColor();
    const std::uint8_t opacity = getDisplayedOpacity();
    const Color4B color{tint.r, tint.g, tint.b, opacity};
    const auto corner = [&](float x, float y, float u, float v) {
        const Point at = transform.apply(Point{x, y});
        return V3F_C4B_T2F{at.x, at.y, 0, color, u, v};
    };
    _quad = {corner(0, size.height, 0, 0), corner(0, 0, 0, bottom), corner(size.width, size.height, right, 0),
             corner(size.width, 0, right, bottom)};
    const BlendFunc blend = blendForAlpha(_texture->hasPremultipliedAlpha());
    _command.init(getGlobalZOrder(), _texture->getName(),
                  GLProgramCache::getInstance()->getGLProgram(program_names::kTextureColor), blend, &_quad,
                  1);
    renderer.addCommand(&_command);
}

} // namespace eng
