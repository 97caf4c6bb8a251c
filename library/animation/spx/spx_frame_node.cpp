/*
 * Builds the engine sprites for one frame of a player node. SetFrame decides whether anything has
 * to change and calls rebuild, which pairs element i with sprite slot i, resolves its texture
 * through findTile and positions it through SPX_GetTileTurn and placeTile. Sprites are made on
 * first need and afterwards hidden or reused, not removed. The shader setters act on whatever
 * child sprites exist when they are called.
 */
#include "animation/spx/spx_frame_node.h"

#include "animation/spx/spx_sprite.h"

#include <array>

SPX_TileTurn SPX_GetTileTurn(int code, int owner) {
    struct Row {
        float angle;
        bool flip;
        float mirroredAngle;
        bool mirroredFlip;
        bool rotated;
    };
    // By code: with an owner of any transform but 2, then with one of transform 2, which mirrors the
    // whole frame already.
    static constexpr std::array<Row, 8> kRows{{
        {0, false, 0, false, false},
        {180, true, 180, false, false},
        {0, true, 0, false, false},
        {180, false, 180, true, false},
        {270, true, 90, false, true},
        {90, false, 270, true, true},
        {270, false, 90, true, true},
        {90, true, 270, false, true},
    }};
    if (code < 0 || code >= static_cast<int>(kRows.size())) {
        return {};
    }
    const Row& row = kRows[static_cast<std::size_t>(code)];
    // Code 4, for instance, gives angle 270 with a flip on an ordinary owner, but 90 without one
    // on an owner of transform 2: mirroring reverses the direction of a turn. The quarter-turn
    // mark, set for codes 4 to 7, is the same for both.
    return owner == 2 ? SPX_TileTurn{row.mirroredAngle, row.mirroredFlip, row.rotated}
                      : SPX_TileTurn{row.angle, row.flip, row.rotated};
}

bool SPX_FrameNode::findTile(const SPX_Data& data, const SPX_TileElement& element, eng::Texture2D*& texture,
                             eng::Rect& rect) {
    if (element.tileSetIndex < 0 || element.tileSetIndex >= static_cast<int>(data.tileSets.size())) {
        return false;
    }
    const SPX_TileSet& tileSet = data.tileSets[static_cast<std::size_t>(element.tileSetIndex)];
    // The bitmap index is tested as well, since it is -1 until ReadData has resolved it. Success
    // does not promise a texture: the pointer is null while the bitmap has none. On failure
    // neither output is written.
    if (element.tileIndex < 0 || element.tileIndex >= static_cast<int>(tileSet.tiles.size()) ||
        tileSet.bitmapIndex < 0 || tileSet.bitmapIndex >= static_cast<int>(data.bitmaps.size())) {
        return false;
    }
    const SPX_Rect& tile = tileSet.tiles[static_cast<std::size_t>(element.tileIndex)].rect;
    texture = data.bitmaps[static_cast<std::size_t>(tileSet.bitmapIndex)].texture.get();
    rect = {{tile.x1, tile.y1}, {tile.GetWidth(), tile.GetHeight()}};
    return true;
}

void SPX_FrameNode::placeTile(eng::Sprite& tile, const SPX_Element& element, const eng::Rect& rect,
                              const SPX_TileTurn& turn, bool flipX, bool flipY) {
    const float width = turn.rotated ? rect.size.height : rect.size.width;
    const float height = turn.rotated ? rect.size.width : rect.size.height;
    // The anchor is the centre, so turns and flips leave the position alone. File y runs down and
    // node y up, hence the minus. A 40 by 20 tile at (10, 5) lands at (30, -15); with a
    // quarter-turn its sides swap and it lands at (20, -25). A horizontal flip then mirrors that
    // to (-20, -25) about the node's origin.
    eng::Point position{width / 2 + element.x, -(height / 2 + element.y)};
    tile.setAnchorPoint({0.5F, 0.5F});
    tile.setRotation(turn.angle);
    tile.setFlippedX(turn.flip || flipX);
    tile.setFlippedY(flipY);
    if (flipX) {
        position.x = -position.x;
    }
    if (flipY) {
        position.y = -position.y;
    }
    tile.setPosition(position);
}

void SPX_FrameNode::SetFrame(SPX_Frame* frame, SPX_Sprite* owner) {
    // Frames are compared by address. A refused call leaves the owner's force flag standing; an
    // accepted one clears it, so one request causes one rebuild.
    if (!frame || !owner || (frame == _frame && !owner->isForceRefresh())) {
        return;
    }
    owner->clearForceRefresh();
    _owner = owner;
    _frame = frame;
    setCascadeOpacityEnabled(true);
    setCascadeColorEnabled(true);
    rebuild();
}

void SPX_FrameNode::rebuild() {
    ++_rebuilds;
    const SPX_Data* data = _owner->getData();
    const std::size_t count = _frame->elements.size();
    // Slots past the new frame's end are hidden, not dropped: after a frame of 5 elements, one of
    // 3 hides slots 3 and 4 and keeps their sprites for later.
    for (std::size_t index = count; index < _tiles.size(); ++index) {
        if (_tiles[index]) {
            _tiles[index]->setVisible(false);
        }
    }
    if (_tiles.size() < count) {
        _tiles.resize(count);
    }
    for (std::size_t index = 0; index < count; ++index) {
        eng::RefPtr<eng::Sprite>& tile = _tiles[index];
        const auto* element = dynamic_cast<const SPX_TileElement*>(_frame->elements[index].get());
        eng::Texture2D* texture = nullptr;
        eng::Rect rect;
        if (!data || !element || !findTile(*data, *element, texture, rect)) {
            if (tile) {
                tile->setVisible(false);
            }
            continue;
        }
        if (!tile) {
            tile = eng::makeRef<eng::Sprite>();
            addChild(tile.get());
            ++_spritesMade;
        }
        tile->setGray(_discolored);
        tile->setVisible(true);
        tile->setTexture(texture);
        tile->setTextureRect(rect);
        tile->setSPXTexFilterMode(true);
        tile->setOpacity(_owner->getOpacity());
        tile->setColor(_owner->getColor());
        placeTile(*tile, *element, rect, SPX_GetTileTurn(element->transform, _owner->getTransform()),
                  _owner->getFlipX(), _owner->getFlipY());
    }
}

void SPX_FrameNode::SetFrameNotVisible() {
    for (const auto& tile : _tiles) {
        if (tile) {
            tile->setVisible(false);
        }
    }
    _frame = nullptr;
}

template <class Step>
void SPX_FrameNode::forEachTile(Step step) {
    // A copy of the child list, so a step that adds or removes children does not disturb the loop.
    // Hidden sprites are reached too.
    const Children children = getChildren();
    for (const eng::RefPtr<eng::Node>& child : children) {
        if (auto* sprite = dynamic_cast<eng::Sprite*>(child.get())) {
            step(*sprite);
        }
    }
}

void SPX_FrameNode::setShaderEnabled(bool enabled, int type) {
    forEachTile([&](eng::Sprite& sprite) { sprite.setEffectEnable(enabled, type); });
}

void SPX_FrameNode::setShaderWhiteRate(float rate) {
    forEachTile([&](eng::Sprite& sprite) { sprite.setEffectWhiteRate(rate); });
}

void SPX_FrameNode::setShaderUColorArguments(const eng::Color3B& color, float r, float g, float b) {
    forEachTile([&](eng::Sprite& sprite) { sprite.setEffectUColor(color, r, g, b); });
}

void SPX_FrameNode::setShaderShineArguments(const eng::Color3B& color, float rate) {
    forEachTile([&](eng::Sprite& sprite) {
        const eng::V3F_C4B_T2F_Quad& quad = sprite.getQuad();
        // Taken per sprite, from its quad as it stands now, because each tile covers its own part
        // of a texture. The second pair is the top-right corner itself, not a width and height.
        const eng::Rect coordinates{{quad.bl.u, quad.bl.v}, {quad.tr.u, quad.tr.v}};
        sprite.setEffectShine(coordinates, color, rate);
    });
}
