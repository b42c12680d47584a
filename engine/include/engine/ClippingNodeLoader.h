#pragma once

#include "engine/NodeLoader.h"

namespace engine {

// Clipping nodes ("ClippingNode"): "inverted" and "stencil", a list of rectangles
// [[x, y, width, height], ...] in the node's space that form the shape.
class ClippingNodeLoader : public NodeLoader {
public:
    [[nodiscard]] std::string_view className() const override;
    [[nodiscard]] RefPtr<Node> createNode(const LoadContext& context,
                                          const NodeProperties& properties) const override;
    PropertyResult setProperty(const LoadContext& context, Node& node, std::string_view name,
                               const Value& value) const override;
};

}  // namespace engine
