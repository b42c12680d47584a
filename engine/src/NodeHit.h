#pragma once

#include "engine/Node.h"

namespace engine {

// True when the node and every ancestor are visible: hidden nodes take no touches.
inline bool isShownInTree(const Node& node) {
    for (const Node* n = &node; n; n = n->parent())
        if (!n->isVisible()) return false;
    return true;
}

// Whether a design-space point falls in the node's content rectangle (edges included).
inline bool hitsContent(const Node& node, Vec2 world) {
    const Size size = node.contentSize();
    return Rect{0, 0, size.width, size.height}.containsPoint(node.convertToNodeSpace(world));
}

}  // namespace engine
