#pragma once

#include "engine/render/renderer.h"
#include "engine/scene/node.h"

// Draws its subtree as one render group, at the place of its own global Z order: global Z orders
// inside it only order the subtree's commands among themselves. Main thread.
class NWGroupRenderNode : public eng::Node {
public:
    static NWGroupRenderNode* create() { return eng::autoreleased(eng::makeRef<NWGroupRenderNode>()); }

    void visit(eng::Renderer& renderer, const eng::AffineTransform& parentTransform,
               bool parentChanged) override;

private:
    // Lives until the frame that it is added to has been drawn.
    eng::GroupCommand _group;
};
