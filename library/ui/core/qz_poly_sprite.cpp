/*
 * Builds a textured triangle mesh from texture coordinates and draws it in place of a quad. The
 * texture must be set before the mesh is built, because vertex positions and the anchor are scaled
 * by its content size. Both vectors are filled together or left empty, and drawing does nothing
 * while there are no corners.
 */
#include "ui/core/qz_poly_sprite.h"

#include "engine/render/program_names.h"
#include "engine/textures/texture_cache.h"

#include <algorithm>
#include <array>

QZPolySprite* QZPolySprite::create(const char* file, const eng::Point* uv, int count, const int* indices) {
    if (!file) {
        return nullptr;
    }
    auto sprite = eng::makeRef<QZPolySprite>();
    if (!sprite->Sprite::initWithTexture(eng::TextureCache::getInstance()->addImage(file)) ||
        !sprite->initWithUV(uv, indices, count)) {
        return nullptr;
    }
    return eng::autoreleased(sprite);
}

QZPolySprite* QZPolySprite::create(const char* file, eng::Point a, eng::Point b, eng::Point c, eng::Point d) {
    // The y of each point is flipped into v here and flipped back for the position in initWithUV:
    // y = 0.25 becomes v = 0.75, then a vertex at 0.25 × height.
    const std::array<eng::Point, 4> uv{{{a.x, 1 - a.y}, {b.x, 1 - b.y}, {c.x, 1 - c.y}, {d.x, 1 - d.y}}};
    const std::array<int, 6> indices{0, 1, 2, 0, 3, 2};
    return create(file, uv.data(), 4, indices.data());
}

QZPolySprite::~QZPolySprite() {
    releasePoly();
}

bool QZPolySprite::initWithUV(const eng::Point* uv, const int* indices, int count) {
    // The old mesh goes first, so a refused call leaves none rather than the earlier one.
    releasePoly();
    if (!uv || count < 2 || count > kMostVertices || (count > 2 && !indices)) {
        return false;
    }
    const eng::Size size = getTexture() ? getTexture()->getContentSize() : eng::Size{};
    std::vector<eng::V3F_C4B_T2F> vertices(static_cast<std::size_t>(count));
    for (int index = 0; index < count; ++index) {
        eng::V3F_C4B_T2F& vertex = vertices[index];
        vertex.x = uv[index].x * size.width;
        vertex.y = (1 - uv[index].y) * size.height;
        vertex.color = {255, 255, 255, 255};
        vertex.u = uv[index].x;
        vertex.v = uv[index].y;
    }
    // Three vertices need 3 corners and four need 6; two vertices give 0, which is why null
    // indices pass only for that count.
    std::vector<std::uint16_t> corners(static_cast<std::size_t>(3 * count - 6));
    for (std::size_t index = 0; index < corners.size(); ++index) {
        // The cut comes before the range check: 65537 becomes corner 1 and is accepted if there
        // are at least two vertices.
        corners[index] = static_cast<std::uint16_t>(static_cast<unsigned>(indices[index]) & 0xffffU);
        if (corners[index] >= count) {
            return false;
        }
    }
    _vertices = std::move(vertices);
    _indices = std::move(corners);
    // Must come after the vertices are stored, as getCenter reads them. With a 100 × 50 texture, a
    // first vertex at (20, 10) and smallest values of 0, the centre is (10, 5) and the anchor
    // (0.1, 0.1).
    translate(getCenter());
    return true;
}

eng::Point QZPolySprite::getCenter() const {
    if (_vertices.empty()) {
        return {0, 0};
    }
    float smallestX = _vertices[0].x;
    float smallestY = _vertices[0].y;
    for (const eng::V3F_C4B_T2F& vertex : _vertices) {
        smallestX = std::min(smallestX, vertex.x);
        smallestY = std::min(smallestY, vertex.y);
    }
    return {(smallestX + _vertices[0].x) / 2, (smallestY + _vertices[0].y) / 2};
}

void QZPolySprite::translate(const eng::Point& point) {
    const eng::Size size = getTexture() ? getTexture()->getContentSize() : eng::Size{};
    // An empty texture would mean dividing by zero, so the anchor stays as it was.
    if (size.width > 0 && size.height > 0) {
        setAnchorPoint({point.x / size.width, point.y / size.height});
    }
}

void QZPolySprite::releasePoly() {
    _vertices = {};
    _indices = {};
}

void QZPolySprite::draw(eng::Renderer& renderer, const eng::AffineTransform& transform, bool) {
    eng::Texture2D* texture = getTexture();
    if (_indices.empty() || !texture || texture->getName() == 0) {
        return;
    }
    eng::GLProgram* program =
        eng::GLProgramCache::getInstance()->getGLProgram(eng::program_names::kTextureColor);
    _command.init(getGlobalZOrder(), texture->getName(), program, getBlendFunc(),
                  {_vertices.data(), _indices.data(), static_cast<int>(_vertices.size()),
                   static_cast<int>(_indices.size())},
                  transform);
    renderer.addCommand(&_command, {this, texture, program});
}
