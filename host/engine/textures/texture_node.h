#pragma once

#include "engine/core/export.h"
#include "engine/core/ref_ptr.h"
#include "engine/render/renderer.h"
#include "engine/render/texture_2d.h"
#include "engine/scene/node.h"

namespace eng {

// Shows the whole content of one texture made from an image, at its content size, anchored at its
// centre. Main thread.
class ENG_EXPORT TextureNode : public Node {
public:
    // Null without a texture.
    static TextureNode* create(Texture2D* texture);

    Texture2D* getTexture() const { return _texture.get(); }
    void draw(Renderer& renderer, const AffineTransform& transform, bool transformChanged) override;

    explicit TextureNode(Texture2D* texture);

private:
    RefPtr<Texture2D> _texture;
    QuadCommand _command;
    V3F_C4B_T2F_Quad _quad;
};

} // namespace eng
