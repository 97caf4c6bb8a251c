#include "animation/spx/spx_data.h"
#include "animation/spx/spx_frame_node.h"
#include "animation/spx/spx_sprite.h"
#include "engine/core/director.h"
#include "engine/render/gl_program.h"
#include "engine/render/renderer.h"
#include "engine/scene/sprite.h"

#include <GLES2/gl2.h>

#include <cstddef>
#include <cstdint>

namespace {

// One quad, drawn at once with its program under the director's projection, after what the director's
// renderer has batched so far.
void drawNow(const eng::V3F_C4B_T2F_Quad& quad, eng::GLProgram* program, GLuint texture,
             const eng::BlendFunc& blend) {
    eng::Renderer* renderer = eng::Director::getInstance()->getRenderer();
    renderer->flush();
    renderer->bindMaterial(program, texture, blend, nullptr);
    const auto* corners = reinterpret_cast<const std::uint8_t*>(&quad);
    constexpr auto stride = static_cast<GLsizei>(sizeof(eng::V3F_C4B_T2F));
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    glEnableVertexAttribArray(eng::GLProgram::kPosition);
    glEnableVertexAttribArray(eng::GLProgram::kColor);
    glEnableVertexAttribArray(eng::GLProgram::kTexCoord);
    glVertexAttribPointer(eng::GLProgram::kPosition, 3, GL_FLOAT, GL_FALSE, stride,
                          corners + offsetof(eng::V3F_C4B_T2F, x));
    glVertexAttribPointer(eng::GLProgram::kColor, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                          corners + offsetof(eng::V3F_C4B_T2F, color));
    glVertexAttribPointer(eng::GLProgram::kTexCoord, 2, GL_FLOAT, GL_FALSE, stride,
                          corners + offsetof(eng::V3F_C4B_T2F, u));
    // The corners lie as tl, bl, tr, br.
    static constexpr GLushort kIndices[] = {0, 1, 2, 3, 2, 1};
    glDrawElements(GL_TRIANGLES, 6, GL_UNSIGNED_SHORT, kIndices);
    renderer->countDrawCall();
}

} // namespace

void SPX_TileElement::Render(SPX_Sprite* sprite, float left, float top) {
    Render(sprite, left, top, transform);
}

void SPX_TileElement::Render(SPX_Sprite* sprite, float left, float top, int turn) {
    const SPX_Data* data = sprite ? sprite->getData() : nullptr;
    eng::Texture2D* texture = nullptr;
    eng::Rect rect;
    if (!data || !SPX_FrameNode::findTile(*data, *this, texture, rect) || !texture ||
        texture->getName() == 0) {
        return;
    }
    // The tile is placed, turned and tinted as the player node's child for it would be, under the
    // sprite's frame node; the sprite works out the quad, and its command is dropped.
    SPX_TileElement placed;
    placed.x = left + x;
    placed.y = top + y;
    const auto tile = eng::makeRef<eng::Sprite>();
    tile->setTexture(texture);
    tile->setTextureRect(rect);
    tile->setSPXTexFilterMode(true);
    tile->setOpacity(sprite->getOpacity());
    tile->setColor(sprite->getColor());
    SPX_FrameNode::placeTile(*tile, placed, rect, SPX_GetTileTurn(turn, sprite->getTransform()),
                             sprite->getFlipX(), sprite->getFlipY());
    eng::AffineTransform toWorld = tile->getNodeToParentTransform();
    if (const SPX_FrameNode* frameNode = sprite->getFrameNode()) {
        tile->setGray(frameNode->getDiscolored());
        toWorld = toWorld.then(frameNode->getNodeToParentTransform());
    }
    toWorld = toWorld.then(sprite->getNodeToWorldTransform());
    eng::Renderer quadMaker;
    tile->draw(quadMaker, toWorld, true);
    drawNow(tile->getQuad(), tile->getGLProgram(), texture->getName(), tile->getBlendFunc());
}
