/*
 * Extends the layer loader to menus, replacing the class name, node creation and property handling
 * and inheriting the rest.
 */
#pragma once

#include "engine/LayerLoader.h"

namespace engine {

// Menus ("Menu"): "enabled"; its children are its items.
class MenuLoader : public LayerLoader {
public:
    [[nodiscard]] std::string_view className() const override;
    // Must make a Menu: a plain Layer has no touch handling to press the items.
    [[nodiscard]] RefPtr<Node> createNode(const LoadContext& context,
                                          const NodeProperties& properties) const override;
    PropertyResult setProperty(const LoadContext& context, Node& node, std::string_view name,
                               const Value& value) const override;
};

}  // namespace engine
