/*
 * Draws lists of triangles through TrianglesCommand and reads pixels back to see what reached the
 * screen. square() fills a vertex and an index list, drawList() puts them in a command and queues
 * it, and nothing is drawn until renderer.render(). The tests also follow the batch count, the
 * uploaded bytes and the log, to tell a refused list from one that was drawn out of sight.
 */
#include "engine-patches/triangles_command.h"

#include "engine/render/program_names.h"
#include "tests/host/engine/scene/scene_drawing.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

namespace {

using Pixel = std::array<int, 4>;
using support::readPixel;

class TrianglesCommandTest : public support::SceneDrawing {
protected:
    void SetUp() override {
        SceneDrawing::SetUp();
        // Two by two texels of four bytes make 16. As the texture is white and opaque, the pixels
        // read back show the vertex colours unchanged.
        const std::vector<std::uint8_t> white(16, 255);
        texture = textureFromBottomRow(2, 2, white);
        program = eng::GLProgramCache::getInstance()->getGLProgram(eng::program_names::kTextureColor);
    }

    // A square of `side` points at (x, y) in the list's own space, in one colour, as its first four
    // vertices and six indices; `vertices` and `indices` pad the list with vertices at the origin.
    static void square(std::vector<eng::V3F_C4B_T2F>& vertices, std::vector<std::uint16_t>& indices,
                       eng::Color4B colour, float x, float y, float side) {
        vertices.assign(4, {});
        const float corners[4][2] = {{x, y}, {x, y + side}, {x + side, y + side}, {x + side, y}};
        for (int corner = 0; corner < 4; ++corner) {
            vertices[corner] = {corners[corner][0], corners[corner][1], 0, colour, 0.5F, 0.5F};
        }
        // Two triangles that share the diagonal from corner 0 to corner 2.
        indices = {0, 1, 2, 2, 3, 0};
    }

    void drawList(TrianglesCommand& command, std::vector<eng::V3F_C4B_T2F>& vertices,
                  const std::vector<std::uint16_t>& indices, const eng::AffineTransform& transform = {}) {
        // The command receives pointers into the vectors, and the renderer a pointer to the
        // command, so a caller keeps all three alive and does not resize the lists until render()
        // has run.
        command.init(0, texture->getName(), program, eng::kBlendAlphaPremultiplied,
                     {vertices.data(), indices.data(), static_cast<int>(vertices.size()),
                      static_cast<int>(indices.size())},
                     transform);
        renderer.addCommand(&command);
    }

    eng::RefPtr<eng::Texture2D> texture;
    eng::GLProgram* program = nullptr;
};

TEST_F(TrianglesCommandTest, EachCommandDrawsAloneMovedIntoTheWorldAndUploadsOnlyItsOwnTriangles) {
    std::vector<eng::V3F_C4B_T2F> red;
    std::vector<eng::V3F_C4B_T2F> green;
    std::vector<std::uint16_t> indices;
    square(red, indices, {255, 0, 0, 255}, 0, 0, 4);
    square(green, indices, {0, 255, 0, 255}, 0, 0, 4);
    TrianglesCommand first;
    TrianglesCommand second;
    // The counter runs on across commands and tests, so only the difference is meaningful.
    const long long uploaded = TrianglesCommand::countUploadedBytes();
    drawList(first, red, indices, eng::AffineTransform::translation(2, 2));
    // Its indices count from its own first vertex, whatever the command before it filled.
    drawList(second, green, indices, eng::AffineTransform::translation(20, 10));
    renderer.render();

    // Red covers 2 to 6 on both axes; green covers 20 to 24 across and 10 to 14 up. Both lists
    // hold the same coordinates, so only the transforms keep them apart.
    EXPECT_EQ(readPixel(3, 3), (Pixel{255, 0, 0, 255}));
    EXPECT_EQ(readPixel(21, 11), (Pixel{0, 255, 0, 255}));
    EXPECT_EQ(readPixel(10, 10), (Pixel{0, 0, 0, 0}));
    EXPECT_EQ(renderer.getDrawnBatches(), 2);
    // A vertex takes 24 bytes: 12 for the position, 4 for the colour and 8 for the texture
    // coordinates. With six 2-byte indices, each command uploads 96 + 12 = 108 bytes, 216 in all.
    EXPECT_EQ(TrianglesCommand::countUploadedBytes() - uploaded, 2 * (4 * 24 + 6 * 2));
    EXPECT_FLOAT_EQ(red[0].x, 0) << "the caller's list is not moved";
}

TEST_F(TrianglesCommandTest, ListsBeyondTheSharedArraysAreLoggedAndDrawNothing) {
    struct Case {
        int vertices;
        int indices;
        const char* logged; // null when it draws
    };
    // Each limit is tried at its last accepted value and one past it. 65536 vertices are as many
    // as a 16-bit index can tell apart.
    const Case cases[] = {
        {65536, 6, nullptr},
        {65537, 6, "error TrianglesCommand::fillVerticesAndIndices too big:65537"},
        {4, 98304, nullptr},
        {4, 98305, "error TrianglesCommand::fillVerticesAndIndices too many indices:98305"},
    };
    for (const Case& listed : cases) {
        SCOPED_TRACE(std::to_string(listed.vertices) + " vertices, " + std::to_string(listed.indices) +
                     " indices");
        // Removes the square of the case before, which would otherwise still be at the pixel read
        // below.
        glClear(GL_COLOR_BUFFER_BIT);
        std::vector<eng::V3F_C4B_T2F> vertices;
        std::vector<std::uint16_t> indices;
        square(vertices, indices, {255, 255, 255, 255}, 4, 4, 4);
        // Padding comes after the four corners, and resizing the indices keeps the first six, so
        // the square stays visible whenever the list is accepted.
        vertices.resize(static_cast<std::size_t>(listed.vertices));
        // Degenerate triangles at the first vertex.
        indices.resize(static_cast<std::size_t>(listed.indices), 0);
        TrianglesCommand command;
        testing::internal::CaptureStderr();
        drawList(command, vertices, indices);
        renderer.render();
        const std::string log = testing::internal::GetCapturedStderr();
        if (listed.logged) {
            // A refused list leaves its message, an empty pixel and no batch; the batch count
            // shows that it was skipped and not drawn elsewhere.
            EXPECT_NE(log.find(listed.logged), std::string::npos) << log;
            EXPECT_EQ(readPixel(5, 5), (Pixel{0, 0, 0, 0}));
            EXPECT_EQ(renderer.getDrawnBatches(), 0);
        } else {
            EXPECT_EQ(log.find("TrianglesCommand"), std::string::npos) << log;
            EXPECT_EQ(readPixel(5, 5), (Pixel{255, 255, 255, 255}));
        }
    }

    // The next command finds the shared arrays empty again.
    std::vector<eng::V3F_C4B_T2F> vertices;
    std::vector<std::uint16_t> indices;
    // Drawn in another place and colour, so the pixel can only come from this command and not from
    // the cases above.
    square(vertices, indices, {0, 0, 255, 255}, 20, 20, 4);
    TrianglesCommand after;
    drawList(after, vertices, indices);
    renderer.render();
    EXPECT_EQ(readPixel(21, 21), (Pixel{0, 0, 255, 255}));
}

TEST_F(TrianglesCommandTest, ACornerPastTheVerticesIsRefused) {
    std::vector<eng::V3F_C4B_T2F> vertices;
    std::vector<std::uint16_t> indices;
    square(vertices, indices, {255, 255, 255, 255}, 4, 4, 4);
    // The list has vertices 0 to 3, so 4 is the first index past them. This single bad corner
    // drops the whole list, including the first triangle, whose corners are all valid.
    indices.back() = 4;
    TrianglesCommand command;
    testing::internal::CaptureStderr();
    drawList(command, vertices, indices);
    renderer.render();
    // Ends the capture begun before the draw; the text is discarded, so the test makes no claim
    // about the message.
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(renderer.getDrawnBatches(), 0);
    EXPECT_EQ(readPixel(5, 5), (Pixel{0, 0, 0, 0}));
}

} // namespace
