#pragma once

#include "engine/LayerLoader.h"

namespace engine {

// Scroll views ("ScrollView"): "viewSize" ([width, height]; the design size when not given),
// "containerSize" ([width, height]: the scrolled area; the view size when not given),
// "direction" ("horizontal", "vertical", "both"), "bounceable", "clipping" and
// "touchEnabled". The file's children of a scroll view go into its container.
class ScrollViewLoader : public LayerLoader {
public:
    [[nodiscard]] std::string_view className() const override;
    [[nodiscard]] RefPtr<Node> createNode(const LoadContext& context,
                                          const NodeProperties& properties) const override;
    PropertyResult setProperty(const LoadContext& context, Node& node, std::string_view name,
                               const Value& value) const override;
    void addChildNode(Node& parent, RefPtr<Node> child) const override;
};

}  // namespace engine
