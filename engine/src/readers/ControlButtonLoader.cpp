/*
 * Creates buttons, gives them their pictures and enabled state from scene properties, and attaches
 * handlers to their control events. A button starts with an empty sprite as its background, which
 * the "background" property replaces. Properties it doesn't handle go on to NodeLoader.
 */
#include "engine/ControlButtonLoader.h"

#include "LoaderSupport.h"
#include "engine/ControlButton.h"

namespace engine {

using namespace loader_support;

std::string_view ControlButtonLoader::className() const {
    return "ControlButton";
}

RefPtr<Node> ControlButtonLoader::createNode(const LoadContext&, const NodeProperties&) const {
    return ControlButton::create(Sprite::create());
}

PropertyResult ControlButtonLoader::setProperty(const LoadContext& context, Node& node,
                                                std::string_view name, const Value& value) const {
    auto* button = as<ControlButton>(node);
    if (!button) return NodeLoader::setProperty(context, node, name, value);
    // The three pictures share one path: the text is checked before a sprite is made, so a value
    // of the wrong kind leaves the button unchanged.
    if (name == "background" || name == "highlightedBackground" || name == "disabledBackground") {
        auto v = propertyText(value);
        if (!v) return PropertyResult::Invalid;
        RefPtr<Sprite> picture = Sprite::create(context.textures, *v);
        if (name == "background") {
            button->setBackground(std::move(picture));
        } else if (name == "highlightedBackground") {
            button->setHighlightedBackground(std::move(picture));
        } else {
            button->setDisabledBackground(std::move(picture));
        }
        return PropertyResult::Applied;
    }
    if (name == "enabled") {
        auto v = propertyBool(value);
        if (v) button->setEnabled(*v);
        return applied(v);
    }
    return NodeLoader::setProperty(context, node, name, value);
}

// Registers the same handler for each listed event. A node that isn't a ControlButton is ignored
// without a report, and an empty list adds nothing.
void ControlButtonLoader::setControlHandler(Node& node, const std::vector<ControlEvent>& events,
                                            ControlButton::Handler handler) const {
    auto* button = as<ControlButton>(node);
    if (!button) return;
    // The handler is passed on without a move because the next event needs it too.
    for (ControlEvent event : events) button->addHandler(event, handler);
}

}  // namespace engine
