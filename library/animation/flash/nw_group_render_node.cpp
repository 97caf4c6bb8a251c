/*
 * Queues the group's command where the node stands, then makes that group collect the commands of
 * the subtree until it is popped.
 */
#include "animation/flash/nw_group_render_node.h"

void NWGroupRenderNode::visit(eng::Renderer& renderer, const eng::AffineTransform& parentTransform,
                              bool parentChanged) {
    if (!isVisible()) {
        return;
    }
    _group.globalZOrder = getGlobalZOrder();
    renderer.addCommand(&_group, {this});
    renderer.pushGroup(&_group);
    Node::visit(renderer, parentTransform, parentChanged);
    renderer.popGroup(&_group);
}
