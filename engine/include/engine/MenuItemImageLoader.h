#pragma once

#include "engine/NodeLoader.h"

namespace engine {

// Picture menu items ("MenuItemImage"): "normal", "selected", "disabled" (picture names) and
// "enabled"; they call a menu-item handler.
class MenuItemImageLoader : public NodeLoader {
public:
    [[nodiscard]] std::string_view className() const override;
    [[nodiscard]] RefPtr<Node> createNode(const LoadContext& context,
                                          const NodeProperties& properties) const override;
    PropertyResult setProperty(const LoadContext& context, Node& node, std::string_view name,
                               const Value& value) const override;
    [[nodiscard]] HandlerKind handlerKind() const override { return HandlerKind::MenuItem; }
    void setMenuHandler(Node& node, MenuItem::Callback handler) const override;
};

}  // namespace engine
