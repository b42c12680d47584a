/*
 * Creates menu items made of pictures and fills them in from properties. An item starts without
 * images, and setProperty adds one sprite for each state that is named. A handler is installed
 * separately through setMenuHandler.
 */
#include "engine/MenuItemImageLoader.h"

#include "LoaderSupport.h"
#include "engine/MenuItemImage.h"
#include "engine/Sprite.h"

namespace engine {

using namespace loader_support;

std::string_view MenuItemImageLoader::className() const {
    return "MenuItemImage";
}

RefPtr<Node> MenuItemImageLoader::createNode(const LoadContext&, const NodeProperties&) const {
    return MenuItemImage::createWithNodes(nullptr, nullptr, nullptr);
}

// Names not handled here, and nodes that are not a MenuItemImage, go to the base loader.
PropertyResult MenuItemImageLoader::setProperty(const LoadContext& context, Node& node,
                                                std::string_view name, const Value& value) const {
    auto* item = as<MenuItemImage>(node);
    if (!item) return NodeLoader::setProperty(context, node, name, value);
    if (name == "normal" || name == "selected" || name == "disabled") {
        auto v = propertyText(value);
        // Returns before a sprite is made, so a wrong value leaves the current image in place.
        if (!v) return PropertyResult::Invalid;
        RefPtr<Node> picture = Sprite::create(context.textures, *v);
        if (name == "normal") {
            item->setNormalImage(std::move(picture));
        } else if (name == "selected") {
            item->setSelectedImage(std::move(picture));
        } else {
            item->setDisabledImage(std::move(picture));
        }
        return PropertyResult::Applied;
    }
    if (name == "enabled") {
        auto v = propertyBool(value);
        if (v) item->setEnabled(*v);
        return applied(v);
    }
    return NodeLoader::setProperty(context, node, name, value);
}

void MenuItemImageLoader::setMenuHandler(Node& node, MenuItem::Callback handler) const {
    // Tests for MenuItem, not MenuItemImage, so another kind of menu item gets its callback too.
    // For any other node the handler is dropped.
    if (auto* item = as<MenuItem>(node)) item->setCallback(std::move(handler));
}

}  // namespace engine
