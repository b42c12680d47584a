#pragma once

#include "engine/NodeLoader.h"

namespace engine {

// TTF labels ("Label"): "text", "font" (a .ttf file), "fontSize", "dimensions" ([width,
// height]), "alignment" ("left", "center", "right"), "verticalAlignment" ("top", "center",
// "bottom") and "outline" ({"color": [r, g, b, a], "width": pixels}).
class LabelLoader : public NodeLoader {
public:
    [[nodiscard]] std::string_view className() const override;
    [[nodiscard]] RefPtr<Node> createNode(const LoadContext& context,
                                          const NodeProperties& properties) const override;
    PropertyResult setProperty(const LoadContext& context, Node& node, std::string_view name,
                               const Value& value) const override;
};

}  // namespace engine
