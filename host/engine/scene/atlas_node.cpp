/*
 * Builds textured quads in the node's content space and hands them to the renderer as one command.
 * Texture coordinates are worked out when a quad is added, from the size of the texture's colour
 * part, so a quad belongs to the texture that was set at that moment. Drawing copies the quads
 * into a second buffer, where they are moved into the world and tinted, and leaves the first
 * buffer untouched for the next frame.
 */
#include "engine/scene/atlas_node.h"

#include "engine/render/gl_program.h"
#include "engine/scene/tinted_vertex.h"

#include <cstdint>

namespace eng {

AtlasNode::AtlasNode() {
    updateEffectShader();
}

bool AtlasNode::initWithTexture(Texture2D* texture, int itemWidth, int itemHeight) {
    if (!texture || itemWidth <= 0 || itemHeight <= 0) {
        return false;
    }
    _itemWidth = itemWidth;
    _itemHeight = itemHeight;
    setTexture(texture);
    return true;
}

void AtlasNode::setTexture(Texture2D* texture) {
    // Setting the same texture again keeps the quads and the blend. A different one replaces the
    // blend too, so a custom blend has to be set after the texture.
    if (texture != _texture.get()) {
        _texture = texture;
        if (_texture) {
            _blend = blendForAlpha(_texture->hasPremultipliedAlpha());
        }
        // The quads hold fractions of the old texture's size, which would pick other pixels in the
        // new one.
        _quads.clear();
    }
    // Runs for an unchanged texture as well, since its append type may have changed and the plain
    // program depends on it.
    updateEffectShader();
    EffectBase::setTexture(texture);
}

int AtlasNode::getItemsPerRow() const {
    if (!_texture || _itemWidth <= 0) {
        return 0;
    }
    const int wide = _texture->getAppendType() == Texture2D::kSideBySide ? _texture->getPixelsWide() / 2
                                                                         : _texture->getPixelsWide();
    // Whole items only: a side by side texture 256 pixels wide has 128 of colour, so items 50 wide
    // give 2 to a row and the last 28 pixels are left out.
    return wide / _itemWidth;
}

void AtlasNode::clearQuads() {
    _quads.clear();
}

Size AtlasNode::getColourPixels() const {
    if (!_texture) {
        return {};
    }
    return {static_cast<float>(_texture->getPixelsWide()) /
                (_texture->getAppendType() == Texture2D::kSideBySide ? 2.0F : 1.0F),
            static_cast<float>(_texture->getPixelsHigh()) /
                (_texture->getAppendType() == Texture2D::kStacked ? 2.0F : 1.0F)};
}

void AtlasNode::addItemQuad(int index, const Point& origin) {
    const int perRow = getItemsPerRow();
    if (perRow <= 0 || index < 0) {
        return;
    }
    // With 4 items to a row, index 5 is row 1, column 1; for items of 32 by 32 its rectangle
    // starts at (32, 32), and the colour part must be at least 64 high.
    const int row = index / perRow;
    // In 64 bits: rows of tall items past the texture would overflow an int.
    if (static_cast<float>((std::int64_t{row} + 1) * _itemHeight) > getColourPixels().height) {
        return;
    }
    addRectQuad({{static_cast<float>((index % perRow) * _itemWidth), static_cast<float>(row * _itemHeight)},
                 {static_cast<float>(_itemWidth), static_cast<float>(_itemHeight)}},
                origin);
}

void AtlasNode::addRectQuad(const Rect& pixels, const Point& origin) {
    const Size colour = getColourPixels();
    if (colour.width <= 0 || colour.height <= 0) {
        return;
    }
    // Fractions of the colour part, not of the whole texture: pixel 64 of a side by side texture
    // 256 wide is 64 / 128 = 0.5.
    const float left = pixels.origin.x / colour.width;
    const float right = left + pixels.size.width / colour.width;
    // Rows of pixels start at the image's top row, which is at t = 0.
    const float top = pixels.origin.y / colour.height;
    const float bottom = top + pixels.size.height / colour.height;
    const float w = pixels.size.width;
    const float h = pixels.size.height;
    const Color4B white;
    // Here y grows upwards but t grows downwards, so the corners at origin.y + h take the smaller
    // t. The white is replaced in draw().
    _quads.push_back({{origin.x, origin.y + h, 0, white, left, top},
                      {origin.x, origin.y, 0, white, left, bottom},
                      {origin.x + w, origin.y + h, 0, white, right, top},
                      {origin.x + w, origin.y, 0, white, right, bottom}});
}

void AtlasNode::updateEffectShader() {
    if (isEffectEnabled()) {
        _updateEffectShaderWithNode(this);
    } else {
        _program = plainProgram(_texture ? _texture->getAppendType() : Texture2D::kPlain);
    }
}

void AtlasNode::draw(Renderer& renderer, const AffineTransform& transform, bool) {
    if (!_texture || !_program || _texture->getName() == 0 || _quads.empty()) {
        return;
    }
    const Color4B vertex =
        tintedVertex(getDisplayedColor(), getDisplayedOpacity(), _texture->hasPremultipliedAlpha());
    // The flag for a changed transform is ignored, because quads, colour and opacity can change
    // while the transform stays the same. The size is settled before data() is passed to the
    // command.
    _worldQuads.resize(_quads.size());
    for (std::size_t index = 0; index < _quads.size(); ++index) {
        V3F_C4B_T2F_Quad quad = _quads[index];
        for (V3F_C4B_T2F* corner : {&quad.tl, &quad.bl, &quad.tr, &quad.br}) {
            const Point world = transform.apply(Point{corner->x, corner->y});
            corner->x = world.x;
            corner->y = world.y;
            corner->color = vertex;
        }
        _worldQuads[index] = quad;
    }
    EffectType* effect = getEffect();
    _command.init(getGlobalZOrder(), _texture->getName(), _program.get(), _blend, _worldQuads.data(),
                  _worldQuads.size(), effect ? effect : EffectType::getPlain());
    renderer.addCommand(&_command, {this, _texture.get(), _program.get(), effect});
}

} // namespace eng
