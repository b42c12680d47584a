#pragma once

#include "engine/NodeLoader.h"

namespace engine {

// Layers ("Layer"): the node properties; a layer has the design size unless the file gives
// a content size.
class LayerLoader : public NodeLoader {
public:
    [[nodiscard]] std::string_view className() const override;
    [[nodiscard]] RefPtr<Node> createNode(const LoadContext& context,
                                          const NodeProperties& properties) const override;
};

}  // namespace engine
