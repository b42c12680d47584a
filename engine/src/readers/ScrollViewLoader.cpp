/*
 * Creates scroll views and applies their sizes, direction and switches. A scroll view is built
 * around a container node, which needs a size from the start, so createNode looks up "viewSize"
 * before other properties are applied. Children are redirected into that container, so they become
 * part of the scrolled content. Names not handled here go to LayerLoader.
 */
#include "engine/ScrollViewLoader.h"

#include "LoaderSupport.h"
#include "engine/ScrollView.h"

namespace engine {

using namespace loader_support;

std::string_view ScrollViewLoader::className() const {
    return "ScrollView";
}

RefPtr<Node> ScrollViewLoader::createNode(const LoadContext& context,
                                          const NodeProperties& properties) const {
    // The design size is the fallback for a missing or malformed "viewSize"; the malformed case is
    // reported only if the property also reaches setProperty.
    Size viewSize = context.designSize;
    if (const Value* value = properties.find("viewSize"))
        viewSize = propertySize(*value).value_or(viewSize);
    RefPtr<Node> container = Node::create();
    // The container starts as large as the view, and "containerSize" can change it later.
    container->setContentSize(viewSize);
    return ScrollView::create(viewSize, std::move(container));
}

PropertyResult ScrollViewLoader::setProperty(const LoadContext& context, Node& node,
                                             std::string_view name, const Value& value) const {
    static constexpr std::string_view kDirections[] = {"horizontal", "vertical", "both"};
    auto* view = as<ScrollView>(node);
    if (!view) return LayerLoader::setProperty(context, node, name, value);
    if (name == "viewSize") {
        auto v = propertySize(value);
        if (v) view->setViewSize(*v);
        return applied(v);
    }
    if (name == "containerSize") {
        auto v = propertySize(value);
        if (v && view->container()) view->container()->setContentSize(*v);
        return applied(v);
    }
    if (name == "direction") {
        auto v = choice(value, kDirections);
        // The index into kDirections is cast straight to the enum, so the list must keep the
        // enumerators' order, starting at zero.
        if (v) view->setDirection(static_cast<ScrollView::Direction>(*v));
        return applied(v);
    }
    if (name == "bounceable" || name == "clipping" || name == "touchEnabled") {
        auto v = propertyBool(value);
        // One check serves the three switches, so a value that is not a boolean changes none of
        // them.
        if (!v) return PropertyResult::Invalid;
        if (name == "bounceable") view->setBounceable(*v);
        if (name == "clipping") view->setClippingToBounds(*v);
        if (name == "touchEnabled") view->setTouchEnabled(*v);
        return PropertyResult::Applied;
    }
    return LayerLoader::setProperty(context, node, name, value);
}

// Puts the child into the container instead of the view itself. A parent of another type, or a
// view without a container, gets the child directly.
void ScrollViewLoader::addChildNode(Node& parent, RefPtr<Node> child) const {
    auto* view = as<ScrollView>(parent);
    if (view && view->container())
        return LayerLoader::addChildNode(*view->container(), std::move(child));
    LayerLoader::addChildNode(parent, std::move(child));
}

}  // namespace engine
