/*
 * Draws one textured rectangle as a single quad in world space. Changes to the texture, rectangle
 * or flips mark the quad stale; draw() then rebuilds it, tints its vertices and queues the
 * command. The shader program is chosen separately in updateEffectShader(), which reads the
 * texture's append type, the grey mode and the effect state.
 */
#include "engine/scene/sprite.h"

#include "engine/render/gl_program.h"
#include "engine/render/program_names.h"
#include "engine/scene/tinted_vertex.h"
#include "engine/textures/texture_cache.h"

#include <utility>

namespace eng {

namespace names = program_names;

namespace {

// The part of a size that holds the colour, by append type.
Size colourPart(Size size, int appendType) {
    // A 200 by 100 texture gives 100 by 100 side by side and 200 by 50 stacked; other types keep
    // the full size.
    if (appendType == Texture2D::kSideBySide) {
        size.width /= 2;
    } else if (appendType == Texture2D::kStacked) {
        size.height /= 2;
    }
    return size;
}

} // namespace

Sprite::Sprite() {
    setAnchorPoint({0.5F, 0.5F});
    updateEffectShader();
}

Sprite* Sprite::create(const std::string& file) {
    return createWithTexture(TextureCache::getInstance()->addImage(file));
}

Sprite* Sprite::createWithTexture(Texture2D* texture) {
    auto sprite = makeRef<Sprite>();
    return sprite->initWithTexture(texture) ? autoreleased(sprite) : nullptr;
}

Sprite* Sprite::createWithTexture(Texture2D* texture, const Rect& rect) {
    auto sprite = makeRef<Sprite>();
    return sprite->initWithTexture(texture, rect) ? autoreleased(sprite) : nullptr;
}

Sprite* Sprite::createWithSpriteFrame(SpriteFrame* frame) {
    return frame ? createWithTexture(frame->getTexture(), frame->getRect()) : nullptr;
}

Sprite* Sprite::createWithSpriteFrameName(const std::string& name) {
    if (SpriteFrame* frame = SpriteFrameCache::getInstance()->getSpriteFrameByName(name)) {
        return createWithSpriteFrame(frame);
    }
    return createWithTexture(TextureCache::getInstance()->getDefaultTexture());
}

void Sprite::setSpriteFrame(SpriteFrame* frame) {
    if (frame) {
        setTexture(frame->getTexture());
        setTextureRect(frame->getRect());
    }
}

bool Sprite::initWithTexture(Texture2D* texture) {
    if (!texture) {
        return false;
    }
    return initWithTexture(texture,
                           {{0, 0}, colourPart(texture->getContentSize(), texture->getAppendType())});
}

bool Sprite::initWithTexture(Texture2D* texture, const Rect& rect) {
    if (!texture) {
        return false;
    }
    setTexture(texture);
    setTextureRect(rect);
    return true;
}

void Sprite::setTexture(Texture2D* texture) {
    // Setting the same texture again keeps a blend function given by setBlendFunc(); a new texture
    // replaces it with the blend for its alpha.
    if (texture != _texture.get()) {
        _texture = texture;
        if (_texture) {
            _blend = blendForAlpha(_texture->hasPremultipliedAlpha());
        }
        _quadDirty = true;
        if (_texture && _tileMode) {
            _texture->setAliasTexParameters();
        }
    }
    // Must follow the assignment, because the choice reads the new texture's append type.
    updateEffectShader();
    EffectBase::setTexture(texture);
}

void Sprite::setTextureRect(const Rect& rect) {
    _rect = rect;
    setContentSize(rect.size);
    _quadDirty = true;
}

void Sprite::setFlippedX(bool flipped) {
    _flippedX = flipped;
    _quadDirty = true;
}

void Sprite::setFlippedY(bool flipped) {
    _flippedY = flipped;
    _quadDirty = true;
}

void Sprite::setGray(bool gray) {
    if (gray != _gray) {
        _gray = gray;
        updateEffectShader();
    }
}

void Sprite::setSPXTexFilterMode(bool on) {
    // The filter belongs to a texture that others may share, so switching off a mode that was
    // never on must not touch it.
    if (on == _tileMode) {
        return;
    }
    _tileMode = on;
    if (_texture) {
        on ? _texture->setAliasTexParameters() : _texture->setAntiAliasTexParameters();
    }
}

void Sprite::updateEffectShader() {
    auto* cache = GLProgramCache::getInstance();
    if (!_texture) {
        _program = cache->getGLProgram(names::kTextureColor);
        return;
    }
    const int appendType = _texture->getAppendType();
    if (_gray) {
        _program = cache->getGLProgram(appendType == Texture2D::kSideBySide ? names::kGrayAt1
                                       : appendType == Texture2D::kStacked  ? names::kGrayAt2
                                                                            : names::kGray);
    } else if (isEffectEnabled()) {
        _updateEffectShaderWithNode(this);
    } else {
        _program = plainProgram(appendType);
    }
}

void Sprite::updateTextureCoordinates() {
    // The coordinates are fractions of the colour part, not of the whole image. For a side-by-side
    // texture 200 pixels wide the divisor is 100, so a rectangle at x 25, 50 wide, runs from 0.25
    // to 0.75, and flipped from 0.75 to 0.25.
    const Size pixels = colourPart(
        {static_cast<float>(_texture->getPixelsWide()), static_cast<float>(_texture->getPixelsHigh())},
        _texture->getAppendType());
    // Avoids a division by zero; the quad keeps its former coordinates.
    if (pixels.width <= 0 || pixels.height <= 0) {
        return;
    }
    // The rectangle, like t, runs down from the image's top row.
    float left = _rect.origin.x / pixels.width;
    float right = (_rect.origin.x + _rect.size.width) / pixels.width;
    float top = _rect.origin.y / pixels.height;
    float bottom = (_rect.origin.y + _rect.size.height) / pixels.height;
    if (_flippedX) {
        std::swap(left, right);
    }
    if (_flippedY) {
        std::swap(bottom, top);
    }
    _quad.tl.u = _quad.bl.u = left;
    _quad.tr.u = _quad.br.u = right;
    _quad.tl.v = _quad.tr.v = top;
    _quad.bl.v = _quad.br.v = bottom;
}

void Sprite::updateColor() {
    const Color4B vertex = tintedVertex(getDisplayedColor(), getDisplayedOpacity(),
                                        _texture && _texture->hasPremultipliedAlpha());
    _quad.tl.color = _quad.bl.color = _quad.tr.color = _quad.br.color = vertex;
}

void Sprite::draw(Renderer& renderer, const AffineTransform& transform, bool transformChanged) {
    // Returning before _quadDirty is cleared keeps a pending rebuild for the first draw that gets
    // through.
    if (!_texture || !_program || _texture->getName() == 0) {
        return;
    }
    if (_quadDirty) {
        updateTextureCoordinates();
    }
    // Vertices are stored in world space, so a move alone must place them again, while the texture
    // coordinates stay. With a 50 by 20 rectangle and a plain shift of (100, 200), the top left
    // lands at (100, 220) and the bottom right at (150, 200).
    if (_quadDirty || transformChanged) {
        const Size size = _rect.size;
        const auto place = [&transform](V3F_C4B_T2F& vertex, Point local) {
            const Point world = transform.apply(local);
            vertex.x = world.x;
            vertex.y = world.y;
        };
        place(_quad.tl, {0, size.height});
        place(_quad.bl, {0, 0});
        place(_quad.tr, {size.width, size.height});
        place(_quad.br, {size.width, 0});
        _quadDirty = false;
    }
    // Runs on every draw that gets here, since a change of displayed colour or opacity does not
    // mark the quad stale.
    updateColor();
    EffectType* effect = getEffect();
    // The command and the quad are members, so the addresses handed over here outlast this call;
    // drawing the sprite again overwrites both.
    _command.init(getGlobalZOrder(), _texture->getName(), _program.get(), _blend, &_quad, 1,
                  effect ? effect : EffectType::getPlain());
    renderer.addCommand(&_command, {this, _texture.get(), _program.get(), effect});
}

} // namespace eng
