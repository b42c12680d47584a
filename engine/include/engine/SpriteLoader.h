#pragma once

#include "engine/NodeLoader.h"

namespace engine {

// Sprites ("Sprite"): "picture" (a picture name), "textureRect" ([x, y, width, height] in the
// picture's pixels, y down), "flipX", "flipY" and "blend" ("alpha" or "additive").
class SpriteLoader : public NodeLoader {
public:
    [[nodiscard]] std::string_view className() const override;
    [[nodiscard]] RefPtr<Node> createNode(const LoadContext& context,
                                          const NodeProperties& properties) const override;
    PropertyResult setProperty(const LoadContext& context, Node& node, std::string_view name,
                               const Value& value) const override;
};

}  // namespace engine
