#pragma once

#include "engine/core/affine_transform.h"
#include "engine/core/color.h"
#include "engine/core/export.h"
#include "engine/core/geometry.h"
#include "engine/render/gl_program.h"

#include <GLES2/gl2.h>

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <utility>
#include <vector>

namespace eng {

class Renderer;

// The vertex of quads and triangle lists: 24 bytes.
struct V3F_C4B_T2F {
    float x = 0;
    float y = 0;
    float z = 0;
    Color4B color;
    float u = 0;
    float v = 0;
};
static_assert(sizeof(V3F_C4B_T2F) == 24);
// Enables the position, colour and texture-coordinate attributes and points them at such vertices in the
// bound array buffer, from its start.
ENG_EXPORT void pointAttributes();

// Corners in the order top left, bottom left, top right, bottom right.
struct V3F_C4B_T2F_Quad {
    V3F_C4B_T2F tl;
    V3F_C4B_T2F bl;
    V3F_C4B_T2F tr;
    V3F_C4B_T2F br;
};

struct BlendFunc {
    bool operator==(const BlendFunc&) const = default;

    GLenum src = GL_ONE;
    GLenum dst = GL_ONE_MINUS_SRC_ALPHA;
};
// For premultiplied alpha; the other one for straight alpha.
inline constexpr BlendFunc kBlendAlphaPremultiplied{GL_ONE, GL_ONE_MINUS_SRC_ALPHA};
inline constexpr BlendFunc kBlendAlphaNonPremultiplied{GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA};
inline constexpr BlendFunc kBlendDisable{GL_ONE, GL_ZERO};
// The blend for a texture whose alpha is premultiplied, or straight.
constexpr BlendFunc blendForAlpha(bool premultiplied) {
    return premultiplied ? kBlendAlphaPremultiplied : kBlendAlphaNonPremultiplied;
}

// Uniforms of a program's own, beyond the built-in ones: the renderer calls it when it binds a batch's
// material, with the program in use.
class UniformSetter {
public:
    virtual void setUniformLocationExtend(GLProgram* program) = 0;

protected:
    ~UniformSetter() = default;
};

// Something to draw in a frame. The renderer keeps its owner alive until the frame has been drawn (see
// Renderer::addCommand).
class RenderCommand {
public:
    virtual ~RenderCommand() = default;

    // Over the whole frame, a lower order is drawn first; equal ones in the order of their adding.
    float globalZOrder = 0;

    virtual void execute(Renderer& renderer) = 0;
};

// Runs a function of its owner's. GL's state is the renderer's: a function that changes the program,
// texture, blend function or buffers leaves them as it likes, and the renderer sets them again.
class CustomCommand : public RenderCommand {
public:
    std::function<void(Renderer&)> function;

    void execute(Renderer& renderer) override;
};

// Textured quads in world space. Consecutive quad commands of equal material (program, texture, blend
// function) draw as one batch, with the uniforms of the batch's first command.
class ENG_EXPORT QuadCommand : public RenderCommand {
public:
    // The quads stay the owner's; `uniforms` may be null.
    void init(float globalZ, GLuint texture, GLProgram* program, const BlendFunc& blend,
              const V3F_C4B_T2F_Quad* quads, std::size_t count, UniformSetter* uniforms = nullptr);

    bool hasMaterialOf(const QuadCommand& other) const {
        return program == other.program && texture == other.texture && blend == other.blend;
    }
    void execute(Renderer& renderer) override;

    GLuint texture = 0;
    GLProgram* program = nullptr;
    BlendFunc blend;
    const V3F_C4B_T2F_Quad* quads = nullptr;
    std::size_t quadCount = 0;
    UniformSetter* uniforms = nullptr;
};

// Commands added while it is the renderer's current group; they draw, in their own order, where the
// group lies in the frame.
class ENG_EXPORT GroupCommand : public RenderCommand {
public:
    void execute(Renderer& renderer) override;

private:
    friend class Renderer;
    std::vector<RenderCommand*> _commands;
};

// Cuts what follows, until the matching pop, to a world rectangle inside the enclosing cut.
class ENG_EXPORT ScissorPushCommand : public RenderCommand {
public:
    void execute(Renderer& renderer) override;

    Rect rect;
};

class ENG_EXPORT ScissorPopCommand : public RenderCommand {
public:
    void execute(Renderer& renderer) override;
};

// World points drawn in one colour: as lines (pairs), a strip of lines, points, or triangles (triples).
class ENG_EXPORT PrimitiveCommand : public RenderCommand {
public:
    enum class Kind : GLenum {
        Lines = GL_LINES,
        LineStrip = GL_LINE_STRIP,
        Points = GL_POINTS,
        Triangles = GL_TRIANGLES
    };

    void execute(Renderer& renderer) override;

    Kind kind = Kind::Triangles;
    std::vector<Point> points;
    Color4B color;
    // Pixels, for lines and points.
    float size = 1;
};

// The commands of one frame: the traversal of the scene adds them, and render() draws them. Main (GL)
// thread.
class ENG_EXPORT Renderer {
public:
    Renderer() = default;
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;
    ~Renderer();

    // To the current group, if one is open. What the command names in `uses`, its owner and every texture,
    // program and effect it draws with, stays alive until the frame has been drawn, however a later draw
    // of the same frame changes them; null ones are skipped. A command that nothing else can free before
    // the frame is drawn names none.
    void addCommand(RenderCommand* command, std::initializer_list<Ref*> uses = {});
    // Commands added from now on go to the group, until it is popped.
    void pushGroup(GroupCommand* group);
    // Ends the group, also when groups pushed after it are still open: they stay open, and a group that
    // dies while open leaves none behind.
    void popGroup(GroupCommand* group);
    // Draws the commands in their order, forgets them and lets go of what they used. Counts the draw calls
    // of the frame.
    void render();
    std::size_t countQueued() const { return _commands.size(); }
    // Forgets the queued commands and open groups, undrawn, and lets go of what they used.
    void discard();

    // From world points to GL's clip space, for the programs that take positions in the world.
    void setProjection(const Matrix4& projection) { _projection = projection; }
    const Matrix4& getProjection() const { return _projection; }
    // The projection of a world area from (0, 0) of that size.
    static Matrix4 orthographic(Size size);
    // Pixels of the target per world point, and the target's pixel at the world's origin, for scissors.
    void setViewport(Point originInPixels, Point pixelsPerPoint);
    Point getViewportOrigin() const { return _viewportOrigin; }
    Point getPixelsPerPoint() const { return _pixelsPerPoint; }

    // Forgets its GL buffers without deleting them, after a loss of the context; it makes new ones.
    void abandonGLObjects() { _vertexBuffer = _indexBuffer = 0; }

    // Draw calls of the last render().
    long getDrawnBatches() const { return _drawnBatches; }
    // How often the frame's commands had to be put in order: not while a frame adds the same commands in
    // the same orders as the last one.
    long getSortCount() const { return _sorts; }

    // For the commands: the batch so far goes to GL.
    void flush();
    void bindMaterial(GLProgram* program, GLuint texture, const BlendFunc& blend, UniformSetter* uniforms);
    void queueQuads(const QuadCommand& command);
    void drawPrimitive(const PrimitiveCommand& command);
    void pushScissor(const Rect& world);
    void popScissor();
    void countDrawCall() { ++_drawing; }
    // Draws a list of commands in their stable order, leaving the list empty but with its memory.
    void renderList(std::vector<RenderCommand*>& commands);
    // Draws what the group holds now, at once.
    void renderGroupNow(GroupCommand& group);

private:
    void prepareBuffers();
    void releaseKept();
    // Puts the frame's commands in order, or takes the last frame's order when nothing has changed.
    void sortFrame();
    void applyScissor();

    std::vector<RenderCommand*> _commands;
    // What the queued commands use, held until the frame has been drawn.
    std::vector<RefPtr<Ref>> _kept;
    // The last frame's commands as added, with their orders, and as sorted.
    std::vector<std::pair<RenderCommand*, float>> _lastAdded;
    std::vector<RenderCommand*> _lastSorted;
    long _sorts = 0;
    std::vector<GroupCommand*> _groups;
    Matrix4 _projection = orthographic({1, 1});
    Point _viewportOrigin;
    Point _pixelsPerPoint{1, 1};

    // The batch being filled: quads of one material.
    const QuadCommand* _batchFirst = nullptr;
    std::vector<V3F_C4B_T2F_Quad> _quads;
    GLuint _vertexBuffer = 0;
    GLuint _indexBuffer = 0;

    // Pixel rectangles (x, y, width, height), the innermost last.
    struct PixelRect {
        int x, y, width, height;
    };
    std::vector<PixelRect> _scissors;
    long _drawing = 0;
    long _drawnBatches = 0;
};

} // namespace eng
