#pragma once

#include "engine/LayerLoader.h"

namespace engine {

// Colour layers ("LayerColor"): filled with the node colour at the node opacity (white and
// opaque unless the file says otherwise).
class LayerColorLoader : public LayerLoader {
public:
    [[nodiscard]] std::string_view className() const override;
    [[nodiscard]] RefPtr<Node> createNode(const LoadContext& context,
                                          const NodeProperties& properties) const override;
};

}  // namespace engine
