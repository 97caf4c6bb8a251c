/*
 * Draws a node tree into an offscreen target and hands the result out as a texture or an image.
 * renderWhole() first measures the tree: calMaxRect() sets a starting box in _nodeMixRect and
 * call() widens it going down. renderRect() takes the size from its caller, and both end in
 * render(). setNode() has to come before measuring, because toReference() converts into the space
 * of the remembered node's parent.
 */
#include "ui/core/qz_render_texture.h"

#include <algorithm>

namespace {

// An empty rectangle still counts with its origin: a box of size 0 at (0, 0) joined with one from
// (10, 10) to (30, 30) gives (0, 0) to (30, 30). The first box of a union therefore has to be a
// real one.
eng::Rect unite(const eng::Rect& a, const eng::Rect& b) {
    const float left = std::min(a.origin.x, b.origin.x);
    const float bottom = std::min(a.origin.y, b.origin.y);
    const float right = std::max(a.origin.x + a.size.width, b.origin.x + b.size.width);
    const float top = std::max(a.origin.y + a.size.height, b.origin.y + b.size.height);
    return {{left, bottom}, {right - left, top - bottom}};
}

// Rows from the top, as images hold them.
eng::Image* imageOf(const eng::RenderTexture& target) {
    std::vector<std::uint8_t> pixels = target.readPixels();
    const eng::Texture2D* texture = target.getTexture();
    const int wide = texture->getPixelsWide();
    const int high = texture->getPixelsHigh();
    const auto row = static_cast<std::size_t>(wide) * 4;
    std::vector<unsigned char> flipped(pixels.size());
    for (int y = 0; y < high; ++y) {
        // The pixels read back begin with the bottom row, so in a target 4 high, row 0 of the
        // image comes from row 3. A row is four bytes to a pixel.
        std::copy_n(pixels.begin() + static_cast<long>(row * (high - 1 - y)), row,
                    flipped.begin() + static_cast<long>(row * y));
    }
    auto image = eng::makeRef<eng::Image>();
    if (!image->initWithRawData(std::move(flipped), wide, high)) {
        return nullptr;
    }
    // This reference outlives the local one and passes to the caller, who has to release it.
    image->retain();
    return image.get();
}

// Outlives the target to the end of the frame.
eng::Texture2D* textureOf(const eng::RefPtr<eng::RenderTexture>& target) {
    eng::Texture2D* texture = target ? target->getTexture() : nullptr;
    if (texture) {
        // The target goes when the calling function returns, and its own reference with it; this
        // one keeps the texture until the pool takes it back.
        texture->retain();
        texture->autorelease();
    }
    return texture;
}

} // namespace

QZRenderTexture* QZRenderTexture::create() {
    auto capture = eng::makeRef<QZRenderTexture>();
    return capture->init() ? eng::autoreleased(capture) : nullptr;
}

// The way leads through the world, since the child may lie at any depth below the captured node,
// under parents that are moved or scaled themselves.
eng::Point QZRenderTexture::toReference(eng::Node* child, const eng::Point& origin) const {
    eng::Node* captured = getNode();
    // Without a parent, the node's bounding box is in the world already.
    eng::Node* reference = captured ? captured->getParent() : nullptr;
    eng::Node* parent = child->getParent();
    const eng::Point world = parent ? parent->convertToWorldSpace(origin) : origin;
    return reference ? reference->convertToNodeSpace(world) : world;
}

void QZRenderTexture::call(eng::Node* node) {
    // The test is on the node whose children are joined: a hidden child still adds its own box,
    // but nothing from below it.
    if (!node || !node->isVisible() || node->getChildrenCount() == 0) {
        return;
    }
    node->sortAllChildren();
    // A copy, whose references keep the children alive through the walk.
    const eng::Node::Children children = node->getChildren();
    for (const eng::RefPtr<eng::Node>& child : children) {
        const eng::Rect box = child->getBoundingBox();
        _nodeMixRect = unite(_nodeMixRect, {toReference(child.get(), box.origin), box.size});
        call(child.get());
    }
}

void QZRenderTexture::calMaxRect(eng::Node* node) {
    if (!node) {
        return;
    }
    const eng::RefPtr<eng::Node> kept(node);
    if (node->getChildrenCount() == 0) {
        _nodeMixRect = node->getBoundingBox();
        return;
    }
    const eng::Size size = node->getContentSize();
    // The box of a node without a size is a mere point at its position and would stretch the union
    // towards it, so the first child's box starts the union instead.
    if (size.width != 0 || size.height != 0) {
        _nodeMixRect = node->getBoundingBox();
    } else {
        eng::Node* first = node->getChildren().front().get();
        const eng::Rect box = first->getBoundingBox();
        _nodeMixRect = {toReference(first, box.origin), box.size};
    }
    call(node);
}

eng::RefPtr<eng::RenderTexture> QZRenderTexture::render(eng::Node* node, const eng::Point& offset,
                                                        const eng::Size& size) {
    const int wide = eng::RenderTexture::pixelsOf(size.width);
    const int high = eng::RenderTexture::pixelsOf(size.height);
    // Returns before the node is moved, so there is nothing to put back.
    if (wide == 0 || high == 0) {
        return nullptr;
    }
    eng::RefPtr<eng::RenderTexture> target = eng::RenderTexture::create(wide, high);
    if (!target) {
        return nullptr;
    }
    const eng::Point place = node->getPosition();
    // With the offset (30, 20), a node at (50, 50) is drawn at (20, 30).
    node->setPosition({place.x - offset.x, place.y - offset.y});
    target->beginWithClear(0, 0, 0, 0);
    target->visit(node);
    target->end();
    // The saved position is restored rather than computed back, so no rounding error stays in the
    // node.
    node->setPosition(place);
    return target;
}

eng::RefPtr<eng::RenderTexture> QZRenderTexture::renderWhole(eng::Node* node) {
    if (!node) {
        return nullptr;
    }
    // The field refers to the node only weakly, so this reference holds it through measuring and
    // drawing.
    const eng::RefPtr<eng::Node> kept(node);
    setNode(node);
    calMaxRect(node);
    return render(node, _nodeMixRect.origin, _nodeMixRect.size);
}

eng::Texture2D* QZRenderTexture::node2Texture(eng::Node* node) {
    const eng::RefPtr<eng::RenderTexture> target = renderWhole(node);
    if (target) {
        target->getTexture()->setAntiAliasTexParameters();
    }
    return textureOf(target);
}

eng::Image* QZRenderTexture::node2Image(eng::Node* node) {
    const eng::RefPtr<eng::RenderTexture> target = renderWhole(node);
    // The image has a copy of the pixels, so the target may go on return.
    return target ? imageOf(*target) : nullptr;
}

eng::Point QZRenderTexture::offsetOf(eng::Node* node, const eng::Rect& rect) {
    const eng::Size size = node->getContentSize();
    // For a node without a size the rectangle counts from the measured box: a box at (10, 20) and
    // a rectangle at (5, 5) give (15, 25).
    if (size.width == 0 && size.height == 0) {
        calMaxRect(node);
        return {_nodeMixRect.origin.x + rect.origin.x, _nodeMixRect.origin.y + rect.origin.y};
    }
    eng::Node* parent = node->getParent();
    return node->convertToNodeSpace(parent ? parent->convertToWorldSpace(rect.origin) : rect.origin);
}

eng::RefPtr<eng::RenderTexture> QZRenderTexture::renderRect(eng::Node* node, const eng::Rect& rect) {
    if (!node) {
        return nullptr;
    }
    const eng::RefPtr<eng::Node> kept(node);
    // Comes before offsetOf(), which may measure the tree.
    setNode(node);
    return render(node, offsetOf(node, rect), rect.size);
}

eng::Texture2D* QZRenderTexture::node2Texture(eng::Node* node, const eng::Rect& rect) {
    return textureOf(renderRect(node, rect));
}

eng::Image* QZRenderTexture::node2Image(eng::Node* node, const eng::Rect& rect) {
    const eng::RefPtr<eng::RenderTexture> target = renderRect(node, rect);
    return target ? imageOf(*target) : nullptr;
}
