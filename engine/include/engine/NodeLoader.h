#pragma once

#include <string_view>
#include <vector>

#include "engine/ControlButton.h"
#include "engine/LoadContext.h"
#include "engine/MenuItem.h"
#include "engine/Node.h"
#include "engine/NodeProperties.h"

namespace engine {

enum class PropertyResult {
    Applied,
    Unknown,  // not a property of this class: the reader logs it and goes on
    Invalid,  // a property of this class, but a value of the wrong shape: logged and skipped
};

// The kind of handler a node of this class can call.
enum class HandlerKind { None, MenuItem, Control };

// Makes the nodes of one class for the interface reader and applies the file's properties to
// them. Each loader knows its own class's properties and hands the others to its base
// class's loader, so a game class's loader derives from the loader of the engine class it
// extends and overrides createNode():
//
//     class GamePlayLayerLoader : public LayerLoader {
//         RefPtr<Node> createNode(const LoadContext&, const NodeProperties&) const override {
//             return GamePlayLayer::create();
//         }
//     };
//
// Loaders hold no state of a load: one loader serves every node and every file. What the nodes
// need from the engine as they are made (pictures, the design size) comes in the reader's
// LoadContext, handed to every call.
class NodeLoader {
public:
    virtual ~NodeLoader() = default;

    // The engine class whose properties this loader knows ("Node", "Sprite"...).
    [[nodiscard]] virtual std::string_view className() const { return "Node"; }
    // A new node for the properties of one file node (some classes are made from them, such
    // as a label from its font), or null when making or initialising it failed.
    [[nodiscard]] virtual RefPtr<Node> createNode(const LoadContext& context,
                                                  const NodeProperties& properties) const;
    // Applies one property. Properties are applied in the file's order after createNode.
    virtual PropertyResult setProperty(const LoadContext& context, Node& node,
                                       std::string_view name, const Value& value) const;
    // Adds a child read from the file (a scroll view puts it into its container).
    virtual void addChildNode(Node& parent, RefPtr<Node> child) const;

    [[nodiscard]] virtual HandlerKind handlerKind() const { return HandlerKind::None; }
    virtual void setMenuHandler(Node& node, MenuItem::Callback handler) const {}
    virtual void setControlHandler(Node& node, const std::vector<ControlEvent>& events,
                                   ControlButton::Handler handler) const {}
};

}  // namespace engine
