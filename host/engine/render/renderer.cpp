/*
 * Draws a frame from the commands that the scene's traversal has queued. render() puts the list in
 * order and executes it; quad commands only append their corners to a shared batch, and flush()
 * turns that batch into one GL call. Whatever changes the state that waiting quads rely on, such
 * as a new material, a scissor, a group or a custom function, flushes first, or those quads would
 * draw under the wrong state. The batch points to its first command, so the references in _kept
 * are let go only after the last flush.
 */
#include "engine/render/renderer.h"

#include "engine/core/log.h"
#include "engine/render/program_names.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <iterator>
#include <string>

namespace eng {
namespace {

// 16-bit indices reach 65,536 vertices.
constexpr std::size_t kMaximumQuads = 65536 / 4;
// No surface reaches this far, and the width of two corners this far apart still fits an int.
constexpr float kFarthestPixel = 1 << 29;

// The pixel nearest to a coordinate, with coordinates past any surface held at kFarthestPixel, and 0 for
// no number: a cut with such a corner has no width and shows nothing.
int nearestPixel(float coordinate) {
    // A NaN would pass through std::clamp, and lround has no defined result for it, so it is
    // tested first. Halves round away from zero: 2.5 gives 3 and -2.5 gives -3.
    return std::isnan(coordinate)
               ? 0
               : static_cast<int>(std::lround(std::clamp(coordinate, -kFarthestPixel, kFarthestPixel)));
}

} // namespace

// GL records the bound array buffer with each glVertexAttribPointer call, so the vertex buffer
// must be bound before this. It also enables again the attributes that drawPrimitive() switches
// off.
void pointAttributes() {
    glEnableVertexAttribArray(GLProgram::kPosition);
    glEnableVertexAttribArray(GLProgram::kColor);
    glEnableVertexAttribArray(GLProgram::kTexCoord);
    constexpr auto stride = static_cast<GLsizei>(sizeof(V3F_C4B_T2F));
    glVertexAttribPointer(GLProgram::kPosition, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(V3F_C4B_T2F, x)));
    // GL_TRUE scales the bytes to 0..1: 255 reaches the shader as 1.0.
    glVertexAttribPointer(GLProgram::kColor, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                          reinterpret_cast<const void*>(offsetof(V3F_C4B_T2F, color)));
    glVertexAttribPointer(GLProgram::kTexCoord, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(V3F_C4B_T2F, u)));
}

void CustomCommand::execute(Renderer& renderer) {
    // The function may draw by itself, so quads queued before it must reach GL first to lie
    // beneath it.
    renderer.flush();
    if (function) {
        function(renderer);
    }
}

// Keeps only the pointer to the quads. queueQuads() copies the corners when the command executes,
// so the array must stay valid until then.
void QuadCommand::init(float globalZ, GLuint texture_, GLProgram* program_, const BlendFunc& blend_,
                       const V3F_C4B_T2F_Quad* quads_, std::size_t count, UniformSetter* uniforms_) {
    globalZOrder = globalZ;
    texture = texture_;
    program = program_;
    blend = blend_;
    quads = quads_;
    quadCount = count;
    uniforms = uniforms_;
}

void QuadCommand::execute(Renderer& renderer) {
    renderer.queueQuads(*this);
}

void GroupCommand::execute(Renderer& renderer) {
    renderer.renderGroupNow(*this);
}

void ScissorPushCommand::execute(Renderer& renderer) {
    renderer.pushScissor(rect);
}

void ScissorPopCommand::execute(Renderer& renderer) {
    renderer.popScissor();
}

void PrimitiveCommand::execute(Renderer& renderer) {
    renderer.drawPrimitive(*this);
}

Renderer::~Renderer() {
    const GLuint buffers[] = {_vertexBuffer, _indexBuffer};
    if (_vertexBuffer) {
        glDeleteBuffers(2, buffers);
    }
}

// The references go to one list for the whole frame, whichever group takes the command, so those
// of a group drawn early stay until releaseKept() too.
void Renderer::addCommand(RenderCommand* command, std::initializer_list<Ref*> uses) {
    for (Ref* used : uses) {
        if (used) {
            _kept.emplace_back(used);
        }
    }
    (_groups.empty() ? _commands : _groups.back()->_commands).push_back(command);
}

void Renderer::pushGroup(GroupCommand* group) {
    _groups.push_back(group);
}

void Renderer::popGroup(GroupCommand* group) {
    // The search starts at the innermost group. A reverse iterator's base() lies one past its
    // element, hence std::next: ending B in A, B, C erases B and leaves A, C. A group that is not
    // open changes nothing.
    if (const auto last = std::ranges::find(_groups.rbegin(), _groups.rend(), group);
        last != _groups.rend()) {
        _groups.erase(std::next(last).base());
    }
}

// Column-major, as GL takes it: 0 maps to -1 and the full side to 1. For a width of 800 the scale
// is 0.0025, so x = 800 gives 800 * 0.0025 - 1 = 1. A side of zero or less takes the scale 1,
// which avoids dividing by zero.
Matrix4 Renderer::orthographic(Size size) {
    Matrix4 matrix{};
    matrix[0] = size.width > 0 ? 2 / size.width : 1;
    matrix[5] = size.height > 0 ? 2 / size.height : 1;
    matrix[10] = -1;
    matrix[12] = -1;
    matrix[13] = -1;
    matrix[15] = 1;
    return matrix;
}

void Renderer::setViewport(Point originInPixels, Point pixelsPerPoint) {
    _viewportOrigin = originInPixels;
    _pixelsPerPoint = pixelsPerPoint;
}

void Renderer::sortFrame() {
    if (std::ranges::is_sorted(_commands, {}, &RenderCommand::globalZOrder)) {
        return;
    }
    // The remembered pointers may belong to commands that have died since. They are compared but
    // not followed, and the remembered orders are copies.
    const bool same = std::ranges::equal(_commands, _lastAdded, [](RenderCommand* command, const auto& last) {
        return command == last.first && command->globalZOrder == last.second;
    });
    if (same) {
        _commands.assign(_lastSorted.begin(), _lastSorted.end());
        return;
    }
    _lastAdded.clear();
    for (RenderCommand* command : _commands) {
        _lastAdded.emplace_back(command, command->globalZOrder);
    }
    // Commands added with the orders 2, 0, 2 come out as the second, the first, the third.
    std::ranges::stable_sort(_commands, {}, &RenderCommand::globalZOrder);
    _lastSorted.assign(_commands.begin(), _commands.end());
    ++_sorts;
}

void Renderer::render() {
    // Draw calls made outside render() also raise this counter; the reset leaves them out of the
    // frame's count.
    _drawing = 0;
    sortFrame();
    renderList(_commands);
    flush();
    // A push left without its pop must not cut the next frame.
    if (!_scissors.empty()) {
        _scissors.clear();
        glDisable(GL_SCISSOR_TEST);
    }
    _drawnBatches = _drawing;
    releaseKept();
}

// The lists and the batch pointer are emptied before the references go, so a destructor that
// reaches the renderer finds no pointer to a dead command.
void Renderer::discard() {
    _commands.clear();
    _groups.clear();
    _quads.clear();
    _batchFirst = nullptr;
    releaseKept();
}

void Renderer::releaseKept() {
    // A destructor may reach the renderer again; the list keeps its memory.
    std::vector<RefPtr<Ref>> used;
    used.swap(_kept);
    used.clear();
    // If a destructor has added a command, _kept holds new references. A swap would then release
    // them when this function returns, so the old memory is given up instead.
    if (_kept.empty()) {
        _kept.swap(used);
    }
}

void Renderer::renderList(std::vector<RenderCommand*>& commands) {
    // Stable: the traversal's order decides between equal ones. The list keeps its memory for the next frame.
    if (!std::ranges::is_sorted(commands, {}, &RenderCommand::globalZOrder)) {
        // In render(), sortFrame() has already ordered the frame's list, so this sort serves the
        // groups.
        std::ranges::stable_sort(commands, {}, &RenderCommand::globalZOrder);
    }
    // A command may add to the list it is in.
    for (std::size_t index = 0; index < commands.size(); ++index) {
        // Indexed, because adding a command can move the vector's memory. One added meanwhile runs
        // after those already listed, whatever its order.
        commands[index]->execute(*this);
    }
    commands.clear();
}

// The first flush puts earlier quads beneath the group; the second keeps the group's last batch
// from merging with what follows it.
void Renderer::renderGroupNow(GroupCommand& group) {
    flush();
    renderList(group._commands);
    flush();
}

void Renderer::prepareBuffers() {
    if (_vertexBuffer) {
        return;
    }
    GLuint buffers[2];
    glGenBuffers(2, buffers);
    _vertexBuffer = buffers[0];
    _indexBuffer = buffers[1];
    std::vector<std::uint16_t> indices(kMaximumQuads * 6);
    for (std::size_t quad = 0; quad < kMaximumQuads; ++quad) {
        // Quad 1 starts at vertex 4 and gets 4, 5, 6 and 7, 6, 5. The last quad, 16383, ends at
        // vertex 65535, the largest 16-bit index.
        const auto first = static_cast<std::uint16_t>(quad * 4);
        const std::uint16_t corners[] = {0, 1, 2, 3, 2, 1};
        for (std::size_t corner = 0; corner < 6; ++corner) {
            indices[quad * 6 + corner] = static_cast<std::uint16_t>(first + corners[corner]);
        }
    }
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _indexBuffer);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * 2), indices.data(),
                 GL_STATIC_DRAW);
}

void Renderer::bindMaterial(GLProgram* program, GLuint texture, const BlendFunc& blend,
                            UniformSetter* uniforms) {
    // Uniforms go to the program in use, so use() comes first. The owner's uniforms follow the
    // built-in ones and can replace them.
    program->use();
    program->setBuiltinUniforms(_projection);
    if (uniforms) {
        uniforms->setUniformLocationExtend(program);
    }
    // Selected after the setter has run, since that may leave another texture unit active.
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture);
    glBlendFunc(blend.src, blend.dst);
}

void Renderer::queueQuads(const QuadCommand& command) {
    if (!command.program || !command.quads) {
        return;
    }
    if (_batchFirst && !_batchFirst->hasMaterialOf(command)) {
        flush();
    }
    // Splits a command that does not fit: with 16,000 quads waiting, a command of 1,000 adds 384,
    // flushes the full 16,384 and leaves 616 in a new batch. flush() clears _batchFirst, so it is
    // set again within the loop.
    for (std::size_t done = 0; done < command.quadCount;) {
        if (_quads.size() == kMaximumQuads) {
            flush();
        }
        if (!_batchFirst) {
            _batchFirst = &command;
        }
        const std::size_t taken = std::min(command.quadCount - done, kMaximumQuads - _quads.size());
        _quads.insert(_quads.end(), command.quads + done, command.quads + done + taken);
        done += taken;
    }
}

void Renderer::flush() {
    if (_quads.empty()) {
        _batchFirst = nullptr;
        return;
    }
    prepareBuffers();
    glBindBuffer(GL_ARRAY_BUFFER, _vertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(_quads.size() * sizeof(V3F_C4B_T2F_Quad)),
                 _quads.data(), GL_DYNAMIC_DRAW);
    pointAttributes();
    bindMaterial(_batchFirst->program, _batchFirst->texture, _batchFirst->blend, _batchFirst->uniforms);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _indexBuffer);
    // With an index buffer bound, nullptr means offset 0 in it. 100 quads draw 600 indices.
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(_quads.size() * 6), GL_UNSIGNED_SHORT, nullptr);
    countDrawCall();
    _quads.clear();
    _batchFirst = nullptr;
}

void Renderer::drawPrimitive(const PrimitiveCommand& command) {
    flush();
    GLProgram* program = GLProgramCache::getInstance()->getGLProgram(program_names::kUniformColor);
    if (!program || command.points.empty()) {
        return;
    }
    program->use();
    program->setBuiltinUniforms(_projection);
    const Color4B color = command.color;
    program->setUniform("u_color", color.r / 255.0F, color.g / 255.0F, color.b / 255.0F, color.a / 255.0F);
    program->setUniform("u_pointSize", command.size);
    if (command.kind != PrimitiveCommand::Kind::Points) {
        glLineWidth(command.size);
    }
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // With no buffer bound, GL reads the points from client memory during glDrawArrays, so nothing
    // needs to keep them afterwards.
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    // Both attributes may still point into the quads' buffer, which has nothing to do with these
    // points.
    glDisableVertexAttribArray(GLProgram::kColor);
    glDisableVertexAttribArray(GLProgram::kTexCoord);
    glEnableVertexAttribArray(GLProgram::kPosition);
    glVertexAttribPointer(GLProgram::kPosition, 2, GL_FLOAT, GL_FALSE, sizeof(Point), command.points.data());
    glDrawArrays(static_cast<GLenum>(command.kind), 0, static_cast<GLsizei>(command.points.size()));
    countDrawCall();
}

void Renderer::pushScissor(const Rect& world) {
    // Quads queued so far belong to the enclosing cut and must be drawn under it.
    flush();
    const float left = _viewportOrigin.x + world.origin.x * _pixelsPerPoint.x;
    const float bottom = _viewportOrigin.y + world.origin.y * _pixelsPerPoint.y;
    const float right = left + world.size.width * _pixelsPerPoint.x;
    const float top = bottom + world.size.height * _pixelsPerPoint.y;
    // The smaller edge comes first even when a size or scale is negative.
    auto x0 = nearestPixel(std::min(left, right));
    auto y0 = nearestPixel(std::min(bottom, top));
    auto x1 = nearestPixel(std::max(left, right));
    auto y1 = nearestPixel(std::max(bottom, top));
    // With an origin of 10 and a scale of 2, a cut at x = 5 of width 20 spans pixels 20 to 60.
    // Inside an outer cut from 0 to 50 it ends at 50, 30 wide.
    if (!_scissors.empty()) {
        const PixelRect& outer = _scissors.back();
        x0 = std::max(x0, outer.x);
        y0 = std::max(y0, outer.y);
        x1 = std::min(x1, outer.x + outer.width);
        y1 = std::min(y1, outer.y + outer.height);
    }
    // Cuts that do not overlap would give a negative size, which glScissor rejects; a size of 0
    // shows nothing.
    _scissors.push_back({x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)});
    applyScissor();
}

void Renderer::popScissor() {
    flush();
    // A pop without a push leaves the stack empty, and applyScissor() then turns the test off.
    if (!_scissors.empty()) {
        _scissors.pop_back();
    }
    applyScissor();
}

void Renderer::applyScissor() {
    if (_scissors.empty()) {
        glDisable(GL_SCISSOR_TEST);
        return;
    }
    const PixelRect& rect = _scissors.back();
    glEnable(GL_SCISSOR_TEST);
    glScissor(rect.x, rect.y, rect.width, rect.height);
}

} // namespace eng
