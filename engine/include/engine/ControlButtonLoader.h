#pragma once

#include "engine/NodeLoader.h"

namespace engine {

// Control buttons ("ControlButton"): "background", "highlightedBackground",
// "disabledBackground" (picture names) and "enabled"; they call a control handler for the
// file's handler events.
class ControlButtonLoader : public NodeLoader {
public:
    [[nodiscard]] std::string_view className() const override;
    [[nodiscard]] RefPtr<Node> createNode(const LoadContext& context,
                                          const NodeProperties& properties) const override;
    PropertyResult setProperty(const LoadContext& context, Node& node, std::string_view name,
                               const Value& value) const override;
    [[nodiscard]] HandlerKind handlerKind() const override { return HandlerKind::Control; }
    void setControlHandler(Node& node, const std::vector<ControlEvent>& events,
                           ControlButton::Handler handler) const override;
};

}  // namespace engine
