/*
 * Draws nodes into a texture through a frame buffer of its own. begin() pushes a group onto the
 * renderer, visit() lets nodes draw while it is open, and end() pops it, points GL at the texture
 * and renders the group at once. GL's target changes only inside end(), and TargetScope puts it
 * back afterwards.
 */
#include "engine/render/render_texture.h"

#include "engine/core/director.h"
#include "engine/scene/node.h"

#include <atomic>

namespace eng {
namespace {

std::atomic<long> liveFrameBuffers = 0;

// Restores the frame buffer, viewport and projection that drawing into a texture replaces.
class TargetScope {
public:
    explicit TargetScope(Renderer& renderer)
        : _renderer(renderer), _projection(renderer.getProjection()), _origin(renderer.getViewportOrigin()),
          _scale(renderer.getPixelsPerPoint()) {
        // Asked of GL, since the target being replaced need not be frame buffer 0.
        glGetIntegerv(GL_FRAMEBUFFER_BINDING, &_frameBuffer);
        glGetIntegerv(GL_VIEWPORT, _viewport);
    }
    TargetScope(const TargetScope&) = delete;
    TargetScope& operator=(const TargetScope&) = delete;
    ~TargetScope() {
        glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(_frameBuffer));
        glViewport(_viewport[0], _viewport[1], _viewport[2], _viewport[3]);
        _renderer.setProjection(_projection);
        // The renderer keeps an origin and scale beside GL's own viewport, so both have to be
        // restored.
        _renderer.setViewport(_origin, _scale);
    }

private:
    Renderer& _renderer;
    Matrix4 _projection;
    Point _origin;
    Point _scale;
    GLint _frameBuffer = 0;
    GLint _viewport[4] = {};
};

} // namespace

RefPtr<RenderTexture> RenderTexture::create(int pixelsWide, int pixelsHigh) {
    const std::size_t length = Texture2D::getDataLength(PixelFormat::RGBA8888, pixelsWide, pixelsHigh);
    if (length == 0) {
        return nullptr;
    }
    auto target = makeRef<RenderTexture>();
    target->_texture = makeRef<Texture2D>();
    // Zeroed, so the texture starts out transparent instead of with undefined content.
    const std::vector<std::uint8_t> clear(length);
    if (!target->_texture->initWithData(clear.data(), clear.size(), PixelFormat::RGBA8888, pixelsWide,
                                        pixelsHigh,
                                        {static_cast<float>(pixelsWide), static_cast<float>(pixelsHigh)})) {
        return nullptr;
    }
    GLint previous = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    glGenFramebuffers(1, &target->_frameBuffer);
    ++liveFrameBuffers;
    glBindFramebuffer(GL_FRAMEBUFFER, target->_frameBuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, target->_texture->getName(),
                           0);
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
    // When incomplete, the target is released on return, and its destructor deletes the frame
    // buffer and lowers the count again.
    return complete ? target : nullptr;
}

RenderTexture::~RenderTexture() {
    // Destroyed between begin() and end(): the renderer was given a pointer to _group, which is
    // about to vanish.
    if (_open) {
        Director::getInstance()->getRenderer()->popGroup(&_group);
    }
    if (_frameBuffer) {
        glDeleteFramebuffers(1, &_frameBuffer);
        --liveFrameBuffers;
    }
}

long RenderTexture::getLiveCount() {
    return liveFrameBuffers.load();
}

void RenderTexture::begin() {
    if (!_frameBuffer || _open) {
        return;
    }
    _open = true;
    // Keeps a clear requested for an earlier drawing from applying to this one.
    _clears = false;
    Director::getInstance()->getRenderer()->pushGroup(&_group);
}

void RenderTexture::beginWithClear(float r, float g, float b, float a) {
    begin();
    // Also true when the target was open before this call; the clear then applies to the drawing
    // in progress. The colour is only stored here, and end() clears before it renders anything.
    if (_open) {
        _clears = true;
        _clearColor[0] = r;
        _clearColor[1] = g;
        _clearColor[2] = b;
        _clearColor[3] = a;
    }
}

void RenderTexture::visit(Node* node) {
    if (_open && node) {
        node->visit(*Director::getInstance()->getRenderer(), AffineTransform::identity(), true);
    }
}

void RenderTexture::end() {
    if (!_open) {
        return;
    }
    _open = false;
    Renderer& renderer = *Director::getInstance()->getRenderer();
    renderer.popGroup(&_group);
    // What the frame has batched so far belongs to its own target.
    renderer.flush();
    // Taken after the flush and destroyed when end() returns, so the frame's state comes back only
    // once the group is rendered.
    const TargetScope scope(renderer);
    glBindFramebuffer(GL_FRAMEBUFFER, _frameBuffer);
    const int wide = _texture->getPixelsWide();
    const int high = _texture->getPixelsHigh();
    glViewport(0, 0, wide, high);
    // With this projection and a scale of 1, one point covers one pixel of the texture.
    renderer.setProjection(Renderer::orthographic({static_cast<float>(wide), static_cast<float>(high)}));
    renderer.setViewport({0, 0}, {1, 1});
    // Without a clear, the new drawing lands on top of what the texture already holds.
    if (_clears) {
        glClearColor(_clearColor[0], _clearColor[1], _clearColor[2], _clearColor[3]);
        glClear(GL_COLOR_BUFFER_BIT);
        // TargetScope does not save the clear colour, so it is set to opaque black here.
        glClearColor(0, 0, 0, 1);
    }
    renderer.renderGroupNow(_group);
}

// Gives four bytes per pixel, bottom row first, so 2x2 pixels make 16 bytes. Drawing shows up here
// only after end(), and the call waits for GL to finish it.
std::vector<std::uint8_t> RenderTexture::readPixels() const {
    if (!_frameBuffer) {
        return {};
    }
    const int wide = _texture->getPixelsWide();
    const int high = _texture->getPixelsHigh();
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(wide) * high * 4);
    GLint previous = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    glBindFramebuffer(GL_FRAMEBUFFER, _frameBuffer);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, wide, high, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
    return pixels;
}

} // namespace eng
