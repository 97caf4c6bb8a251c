/*
 * Cuts a texture rectangle into a grid of three by three quads and stretches the middle spans to
 * reach the content size. The two axes are split separately by the same function, and the sixteen
 * crossings of their edges give the corners of the nine quads. All of it is worked out again at
 * each draw, from the current texture rectangle, cap insets and content size.
 */
#include "engine/scene/nine_patch.h"

#include "engine/scene/tinted_vertex.h"
#include "engine/textures/texture_cache.h"

#include <algorithm>

namespace eng {

namespace {

// Three spans along one axis: the edges of the source in pixels, and of the target in points.
struct Spans {
    float source[4];
    float target[4];
};

// A length of 30 with a centre of 10 starting at 10 has caps of 10 and 10: a target of 100 gives
// edges 0, 10, 90, 100. For a target of 10 the caps shrink by 10 / 20 to 5 each, and the centre
// vanishes at 5.
Spans spansOf(float origin, float length, float capStart, float capLength, float target) {
    const float low = capStart;
    const float high = length - capStart - capLength;
    const float caps = low + high;
    // The test for caps above zero prevents a division by zero when there are no caps and the
    // target is negative.
    const float shrink = caps > target && caps > 0 ? target / caps : 1;
    return {{origin, origin + low, origin + low + capLength, origin + length},
            {0, low * shrink, target - high * shrink, target}};
}

} // namespace

NinePatch* NinePatch::create(const std::string& file) {
    if (file.empty()) {
        return nullptr;
    }
    auto patch = makeRef<NinePatch>();
    if (!patch->initWithTexture(TextureCache::getInstance()->addImage(file))) {
        return nullptr;
    }
    // A picture of 90 by 60 gets a centre of 30 by 20 starting at (30, 20). This needs the texture
    // rectangle, so it follows initWithTexture().
    const Size third{patch->getTextureRect().size.width / 3, patch->getTextureRect().size.height / 3};
    patch->setCapInsets({{third.width, third.height}, third});
    return autoreleased(patch);
}

NinePatch* NinePatch::createWithTexture(Texture2D* texture, const Rect& rect, const Rect& capInsets) {
    auto patch = makeRef<NinePatch>();
    if (!patch->initWithTexture(texture, rect)) {
        return nullptr;
    }
    patch->setCapInsets(capInsets);
    return autoreleased(patch);
}

// The origin is clamped first and the size then to what is left: in a rectangle 30 wide, a centre
// at 20 with width 15 becomes 10 wide. That keeps the far cap from going negative.
void NinePatch::setCapInsets(const Rect& capInsets) {
    const Size size = getTextureRect().size;
    const float x = std::clamp(capInsets.origin.x, 0.0F, size.width);
    const float y = std::clamp(capInsets.origin.y, 0.0F, size.height);
    _capInsets = {{x, y},
                  {std::clamp(capInsets.size.width, 0.0F, size.width - x),
                   std::clamp(capInsets.size.height, 0.0F, size.height - y)}};
}

void NinePatch::draw(Renderer& renderer, const AffineTransform& transform, bool) {
    Texture2D* texture = getTexture();
    if (!texture || !getGLProgram() || texture->getName() == 0) {
        return;
    }
    float wide = static_cast<float>(texture->getPixelsWide());
    float high = static_cast<float>(texture->getPixelsHigh());
    if (texture->getAppendType() == Texture2D::kSideBySide) {
        wide /= 2;
    } else if (texture->getAppendType() == Texture2D::kStacked) {
        high /= 2;
    }
    if (wide <= 0 || high <= 0) {
        return;
    }
    const Rect& rect = getTextureRect();
    const Size size = getContentSize();
    const Spans columns =
        spansOf(rect.origin.x, rect.size.width, _capInsets.origin.x, _capInsets.size.width, size.width);
    // Rows are placed from the bottom up, while the rectangle and its insets run down from the top.
    const float bottomCap = rect.size.height - _capInsets.origin.y - _capInsets.size.height;
    // For a height of 30 with insets from 5 to 15, the bottom cap is 15 and the source edges are
    // 0, 15, 25, 30, counted from the bottom. Taking them from rectBottom turns them back into
    // distances from the top.
    const Spans rows = spansOf(0, rect.size.height, bottomCap, _capInsets.size.height, size.height);
    const float rectBottom = rect.origin.y + rect.size.height;
    const Color4B color =
        tintedVertex(getDisplayedColor(), getDisplayedOpacity(), texture->hasPremultipliedAlpha());
    const auto corner = [&](int column, int row) {
        const Point world = transform.apply(Point{columns.target[column], rows.target[row]});
        return V3F_C4B_T2F{world.x,
                           world.y,
                           0,
                           color,
                           columns.source[column] / wide,
                           (rectBottom - rows.source[row]) / high};
    };
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            // The corners go top left, bottom left, top right, bottom right, and the higher row is
            // the upper one. Neighbouring quads compute a shared corner from the same values, so
            // no seam opens between them.
            _quads[row * 3 + column] = {corner(column, row + 1), corner(column, row),
                                        corner(column + 1, row + 1), corner(column + 1, row)};
        }
    }
    EffectType* effect = getEffect();
    _patchCommand.init(getGlobalZOrder(), texture->getName(), getGLProgram(), getBlendFunc(), _quads.data(),
                       _quads.size(), effect ? effect : EffectType::getPlain());
    renderer.addCommand(&_patchCommand, {this, texture, getGLProgram(), effect});
}

} // namespace eng
