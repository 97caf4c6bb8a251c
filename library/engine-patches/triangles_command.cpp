/*
 * Runs one command as a fill and then a flush: the fill checks the borrowed list, appends it to
 * the shared arrays and transforms x and y, and the flush uploads and draws the filled part and
 * sets both fill counts back to 0. A list that fails a check stops before any shared state
 * changes. All commands work on the one Shared, so a fill has to be followed by its flush before
 * another command fills.
 */
#include "engine-patches/triangles_command.h"

#include "engine-patches/error_log.h"

#include <algorithm>
#include <array>

namespace {

// What every command copies into, one command at a time; zero at start.
struct Shared {
    std::array<eng::V3F_C4B_T2F, TrianglesCommand::kMostVertices> vertices;
    std::array<std::uint16_t, TrianglesCommand::kMostIndices> indices;
    int filledVertex = 0;
    int filledIndex = 0;
    GLuint vertexBuffer = 0;
    GLuint indexBuffer = 0;
    long generated = 0;
    long long uploaded = 0;
};

// Made on the first use and never deleted, so the arrays, 65536 * 24 + 98304 * 2 = 1,769,472
// bytes, stay for the whole process.
Shared& shared() {
    static Shared* const instance = new Shared();
    return *instance;
}

void generateBuffers(Shared& state) {
    if (state.vertexBuffer != 0) {
        return;
    }
    GLuint names[2] = {};
    glGenBuffers(2, names);
    state.vertexBuffer = names[0];
    state.indexBuffer = names[1];
    state.generated += 2;
}

} // namespace

TrianglesCommand::TrianglesCommand() = default;

void TrianglesCommand::init(float globalZ, GLuint textureName, eng::GLProgram* glProgram,
                            const eng::BlendFunc& blendFunc, const Triangles& list,
                            const eng::AffineTransform& modelView) {
    globalZOrder = globalZ;
    _triangles = list;
    _modelView = modelView;
    _texture = textureName;
    _blend = blendFunc;
    _program = glProgram;
    // The function holds this command's address, so the command must stay in place until the
    // renderer has run it.
    function = [this](eng::Renderer& renderer) { onDraw(renderer); };
}

void TrianglesCommand::onDraw(eng::Renderer& renderer) {
    if (fillVerticesAndIndices()) {
        flush(renderer);
    }
}

bool TrianglesCommand::fillVerticesAndIndices() {
    const Triangles& list = _triangles;
    // With at most 65536 vertices the highest index, 65535, still fits 16 bits.
    if (list.vertCount > kMostVertices) {
        LogE("error TrianglesCommand::fillVerticesAndIndices too big:%d", list.vertCount);
        return false;
    }
    if (list.indexCount > kMostIndices) {
        LogE("error TrianglesCommand::fillVerticesAndIndices too many indices:%d", list.indexCount);
        return false;
    }
    // An empty list draws nothing and, unlike the other refusals, writes no log line.
    if (list.vertCount <= 0 || list.indexCount <= 0 || !list.verts || !list.indices) {
        return false;
    }
    // A corner past the list would have GL read vertices that are not the command's.
    const std::uint16_t* end = list.indices + list.indexCount;
    if (std::any_of(list.indices, end, [&](std::uint16_t index) { return index >= list.vertCount; })) {
        LogE("error TrianglesCommand::fillVerticesAndIndices index past the vertices");
        return false;
    }
    Shared& state = shared();
    // The size checks measure this list alone; the room suffices because flush leaves both counts
    // at 0.
    eng::V3F_C4B_T2F* vertices = state.vertices.data() + state.filledVertex;
    std::copy_n(list.verts, list.vertCount, vertices);
    // Only the copy changes, so the same list can be drawn again under another transform.
    for (int index = 0; index < list.vertCount; ++index) {
        eng::V3F_C4B_T2F& vertex = vertices[index];
        const eng::Point moved = _modelView.apply(eng::Point{vertex.x, vertex.y});
        vertex.x = moved.x;
        vertex.y = moved.y;
    }
    const auto offset = static_cast<std::uint16_t>(state.filledVertex);
    std::uint16_t* indices = state.indices.data() + state.filledIndex;
    for (int index = 0; index < list.indexCount; ++index) {
        indices[index] = static_cast<std::uint16_t>(list.indices[index] + offset);
    }
    state.filledVertex += list.vertCount;
    state.filledIndex += list.indexCount;
    return true;
}

void TrianglesCommand::useMaterial(eng::Renderer& renderer) const {
    renderer.bindMaterial(_program, _texture, _blend, nullptr);
}

void TrianglesCommand::flush(eng::Renderer& renderer) const {
    Shared& state = shared();
    if (_program && state.filledIndex > 0) {
        generateBuffers(state);
        const auto vertexBytes = static_cast<GLsizeiptr>(state.filledVertex * sizeof(eng::V3F_C4B_T2F));
        const auto indexBytes = static_cast<GLsizeiptr>(state.filledIndex * sizeof(std::uint16_t));
        glBindBuffer(GL_ARRAY_BUFFER, state.vertexBuffer);
        glBufferData(GL_ARRAY_BUFFER, vertexBytes, state.vertices.data(), GL_DYNAMIC_DRAW);
        eng::pointAttributes();
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, state.indexBuffer);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, indexBytes, state.indices.data(), GL_STATIC_DRAW);
        // Four vertices and six indices add 4 * 24 + 6 * 2 = 108 bytes.
        state.uploaded += vertexBytes + indexBytes;
        useMaterial(renderer);
        // With an element buffer bound, the null pointer means byte offset 0 in it.
        glDrawElements(GL_TRIANGLES, state.filledIndex, GL_UNSIGNED_SHORT, nullptr);
        renderer.countDrawCall();
        glBindBuffer(GL_ARRAY_BUFFER, 0);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    }
    // Also done without a program: otherwise the next list would be appended behind one that was
    // not drawn.
    state.filledVertex = 0;
    state.filledIndex = 0;
}

void TrianglesCommand::deleteSharedBuffers() {
    Shared& state = shared();
    if (state.vertexBuffer == 0) {
        return;
    }
    const GLuint names[2] = {state.vertexBuffer, state.indexBuffer};
    glDeleteBuffers(2, names);
    state.vertexBuffer = 0;
    state.indexBuffer = 0;
}

long TrianglesCommand::countGeneratedBuffers() {
    return shared().generated;
}

long long TrianglesCommand::countUploadedBytes() {
    return shared().uploaded;
}
