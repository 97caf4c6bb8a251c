#pragma once

#include "animation/spx/spx_data.h"
#include "engine/core/ref_ptr.h"
#include "engine/scene/node.h"
#include "engine/scene/sprite.h"

#include <vector>

class SPX_Sprite;

// The rotation, forced horizontal flip and quarter-turn of a tile of transform `code` on an owner of
// transform `owner`; codes outside 0 to 7 give none of them.
struct SPX_TileTurn {
    float angle = 0;
    bool flip = false;
    bool rotated = false;
};
SPX_TileTurn SPX_GetTileTurn(int code, int owner);

// Shows one frame of a player node as engine sprites, one child per tile element, placed, turned and
// flipped by the element's and the owner's transforms. Children are kept and reused from frame to frame;
// a frame of fewer elements hides the rest. It builds them again only for another frame or when its
// owner forces it. An element whose tile set, tile or bitmap lies outside its list shows nothing. Main
// thread.
class SPX_FrameNode : public eng::Node {
public:
    // The owner is not retained; a node made without one shows nothing until it has one.
    explicit SPX_FrameNode(SPX_Sprite* owner = nullptr) : _owner(owner) {}
    static SPX_FrameNode* create(SPX_Sprite* owner) {
        return eng::autoreleased(eng::makeRef<SPX_FrameNode>(owner));
    }

    void setSpriteX(SPX_Sprite* owner) { _owner = owner; }
    SPX_Sprite* getSpriteX() const { return _owner; }
    // Shows `frame` of `owner`'s data; nothing for a null frame or owner, or for the frame shown already
    // while the owner forces no rebuild.
    void SetFrame(SPX_Frame* frame, SPX_Sprite* owner);
    // Hides every child and forgets the frame, so that showing it again rebuilds.
    void SetFrameNotVisible();
    SPX_Frame* getShownFrame() const { return _frame; }

    virtual bool getDiscolored() const { return _discolored; }
    // Applies to the children at their next rebuild.
    virtual void setDiscolored(bool discolored) { _discolored = discolored; }

    void setShaderEnabled(bool enabled, int type);
    void setShaderWhiteRate(float rate);
    void setShaderUColorArguments(const eng::Color3B& color, float r, float g, float b);
    void setShaderShineArguments(const eng::Color3B& color, float rate);

    // The child sprites made so far, by element; a slot of an element that shows nothing is null.
    const std::vector<eng::RefPtr<eng::Sprite>>& getTiles() const { return _tiles; }
    // Child sprites made, and rebuilds, since the node was made.
    long getSpritesMade() const { return _spritesMade; }
    long getRebuilds() const { return _rebuilds; }

    // The texture and its rectangle of an element of `data`; false when an index lies outside its list.
    static bool findTile(const SPX_Data& data, const SPX_TileElement& element, eng::Texture2D*& texture,
                         eng::Rect& rect);
    // Places a child as the element says, for an owner with that transform and flips.
    static void placeTile(eng::Sprite& tile, const SPX_Element& element, const eng::Rect& rect,
                          const SPX_TileTurn& turn, bool flipX, bool flipY);

private:
    void rebuild();
    // Calls `step` on each child sprite, each held meanwhile.
    template <class Step>
    void forEachTile(Step step);

    SPX_Sprite* _owner;
    SPX_Frame* _frame = nullptr;
    std::vector<eng::RefPtr<eng::Sprite>> _tiles;
    bool _discolored = false;
    long _spritesMade = 0;
    long _rebuilds = 0;
};
