#pragma once

#include "engine/render/renderer.h"

#include <cstdint>

// An indexed triangle list in the 24-byte vertex format; the arrays are borrowed.
struct Triangles {
    eng::V3F_C4B_T2F* verts = nullptr;
    const std::uint16_t* indices = nullptr;
    int vertCount = 0;
    int indexCount = 0;
};

// Draws one triangle list alone, in one call: when the renderer runs it, it copies the list into one
// vertex and one index array that all such commands share, moves the positions into the world on the
// CPU, uploads only what it copied to the two GL buffers that all share, and draws. The shared buffers
// are made by the first command that draws and live until deleteSharedBuffers(). Main (GL) thread;
// commands run one after another.
class TrianglesCommand : public eng::CustomCommand {
public:
    // The shared arrays' sizes.
    static constexpr int kMostVertices = 65536;
    static constexpr int kMostIndices = 98304;

    TrianglesCommand();

    // The list is not copied: it must last until the command has run. The program takes positions in
    // the world.
    void init(float globalZ, GLuint textureName, eng::GLProgram* glProgram, const eng::BlendFunc& blendFunc,
              const Triangles& list, const eng::AffineTransform& modelView);

    GLuint getTextureName() const { return _texture; }
    eng::GLProgram* getProgram() const { return _program; }
    const eng::BlendFunc& getBlendFunc() const { return _blend; }
    const Triangles& getTriangles() const { return _triangles; }
    const eng::AffineTransform& getModelView() const { return _modelView; }

    // Deletes the two shared buffers, if they are made; the next command that draws makes them again.
    static void deleteSharedBuffers();
    // Over the process: buffer names generated, and bytes handed to the buffer uploads.
    static long countGeneratedBuffers();
    static long long countUploadedBytes();

private:
    void onDraw(eng::Renderer& renderer);
    // False, with a line in the log, for a list that the shared arrays cannot take.
    bool fillVerticesAndIndices();
    void useMaterial(eng::Renderer& renderer) const;
    void flush(eng::Renderer& renderer) const;

    GLuint _texture = 0;
    eng::GLProgram* _program = nullptr;
    eng::BlendFunc _blend = eng::kBlendDisable;
    Triangles _triangles;
    eng::AffineTransform _modelView;
};
