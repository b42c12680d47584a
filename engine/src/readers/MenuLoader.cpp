/*
 * Builds menu nodes for the loader: a new menu gets the design size, and "enabled" is handled here
 * while other names go to LayerLoader.
 */
#include "engine/MenuLoader.h"

#include "LoaderSupport.h"
#include "engine/Menu.h"

namespace engine {

using namespace loader_support;

std::string_view MenuLoader::className() const {
    return "Menu";
}

RefPtr<Node> MenuLoader::createNode(const LoadContext& context, const NodeProperties&) const {
    return Menu::create(context.designSize);
}

PropertyResult MenuLoader::setProperty(const LoadContext& context, Node& node,
                                       std::string_view name, const Value& value) const {
    auto* menu = as<Menu>(node);
    // If the node is not a Menu, even "enabled" falls through to the base loader.
    if (menu && name == "enabled") {
        auto v = propertyBool(value);
        if (v) menu->setEnabled(*v);
        return applied(v);
    }
    return LayerLoader::setProperty(context, node, name, value);
}

}  // namespace engine
