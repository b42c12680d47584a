#pragma once

#include "engine/NodeLoader.h"

namespace engine {

// Bar fills ("ProgressBar"): "picture", "direction" ("horizontal", "vertical"), "midpoint"
// ([x, y]), "changeRate" ([x, y]) and "percentage" (0..100).
class ProgressBarLoader : public NodeLoader {
public:
    [[nodiscard]] std::string_view className() const override;
    [[nodiscard]] RefPtr<Node> createNode(const LoadContext& context,
                                          const NodeProperties& properties) const override;
    PropertyResult setProperty(const LoadContext& context, Node& node, std::string_view name,
                               const Value& value) const override;
};

}  // namespace engine
