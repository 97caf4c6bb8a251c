#pragma once

#include "engine-patches/triangles_command.h"
#include "engine/scene/sprite.h"

#include <cstdint>
#include <vector>

// A texture drawn through a triangle mesh in place of the sprite's quad: texture coordinates for each
// vertex (v = 0 at the top of the image) and triangle corners, drawn as one triangle command, which
// refuses a mesh of more than its kMostIndices corners when it draws. Main (GL) thread.
class QZPolySprite : public eng::Sprite {
public:
    // Meshes of more vertices cannot be indexed in 16 bits.
    static constexpr int kMostVertices = 65536;

    // `indices` holds 3 × (count − 2) corners. Null when the image does not load or the mesh is refused.
    static QZPolySprite* create(const char* file, const eng::Point* uv, int count, const int* indices);
    // A quadrilateral cut out of the image: each point (x, y upward, from 0 to 1) becomes a vertex at
    // (x × width, y × height); two triangles 0 1 2 and 0 3 2.
    static QZPolySprite* create(const char* file, eng::Point a, eng::Point b, eng::Point c, eng::Point d);
    ~QZPolySprite() override;

    // Positions (u × width, (1 − v) × height) of the texture's content size; each corner is cut to its
    // low 16 bits. False, and no mesh, for fewer than 2 vertices, more than kMostVertices, null arrays, or
    // a corner past the vertices.
    bool initWithUV(const eng::Point* uv, const int* indices, int count);
    // The middle between the first vertex and the smallest x and y of all; (0, 0) without a mesh.
    eng::Point getCenter() const;
    // The anchor becomes the point over the texture's content size.
    void translate(const eng::Point& point);
    void releasePoly();

    int getVertexCount() const { return static_cast<int>(_vertices.size()); }
    const std::vector<eng::V3F_C4B_T2F>& getVertices() const { return _vertices; }
    const std::vector<std::uint16_t>& getIndices() const { return _indices; }

    void draw(eng::Renderer& renderer, const eng::AffineTransform& transform, bool transformChanged) override;

private:
    std::vector<eng::V3F_C4B_T2F> _vertices;
    std::vector<std::uint16_t> _indices;
    TrianglesCommand _command;
};
