/*
 * Creates clipping nodes and fills in their inversion flag and a stencil made of rectangles; other
 * properties go on to NodeLoader.
 */
#include "engine/ClippingNodeLoader.h"

#include "LoaderSupport.h"
#include "engine/ClippingNode.h"
#include "engine/DrawNode.h"

namespace engine {

using namespace loader_support;

std::string_view ClippingNodeLoader::className() const {
    return "ClippingNode";
}

RefPtr<Node> ClippingNodeLoader::createNode(const LoadContext&, const NodeProperties&) const {
    return ClippingNode::create();
}

PropertyResult ClippingNodeLoader::setProperty(const LoadContext& context, Node& node,
                                               std::string_view name, const Value& value) const {
    auto* clipper = as<ClippingNode>(node);
    if (!clipper) return NodeLoader::setProperty(context, node, name, value);
    if (name == "inverted") {
        auto v = propertyBool(value);
        if (v) clipper->setInverted(*v);
        return applied(v);
    }
    if (name == "stencil") {
        if (value.type() != Value::Type::Vector) return PropertyResult::Invalid;
        // The stencil is built aside and handed over only once every entry has been read, so one
        // bad rectangle gives Invalid and the node keeps its previous stencil. An empty list is
        // valid and sets a stencil with nothing drawn in it.
        RefPtr<DrawNode> stencil = DrawNode::create();
        for (const Value& entry : value.asVector()) {
            auto rect = propertyRect(entry);
            if (!rect) return PropertyResult::Invalid;
            // Takes two opposite corners, not a size: origin (10, 20) with size 30 by 40 is drawn
            // to (40, 60).
            stencil->drawSolidRect(rect->origin, {rect->maxX(), rect->maxY()},
                                   Color4B(255, 255, 255, 255));
        }
        clipper->setStencil(std::move(stencil));
        return PropertyResult::Applied;
    }
    return NodeLoader::setProperty(context, node, name, value);
}

}  // namespace engine
