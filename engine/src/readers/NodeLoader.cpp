/*
 * Supplies the base behaviour for loading nodes: it creates a plain node, applies the common
 * properties by name, and attaches children. Each property is converted first and set only if the
 * conversion succeeded, so a bad value leaves the node as it was. The result tells the caller
 * which case occurred: Applied, Invalid for a known name with an unusable value, or Unknown for a
 * name not handled here.
 */
#include "engine/NodeLoader.h"

#include <cmath>

namespace engine {

namespace {

PropertyResult applied(bool ok) {
    return ok ? PropertyResult::Applied : PropertyResult::Invalid;
}

// A scale is one number for both axes or [x, y].
std::optional<Vec2> scaleOf(const Value& value) {
    // The single number is tried first: 2 gives (2, 2), while [2, 3] falls through to the vector
    // form. If neither fits, the result is empty and the scale is reported as Invalid.
    if (auto both = propertyNumber(value)) return Vec2{*both, *both};
    return propertyVec2(value);
}

}  // namespace

RefPtr<Node> NodeLoader::createNode(const LoadContext&, const NodeProperties&) const {
    return Node::create();
}

// Names are matched exactly, and each branch returns, so at most one setter runs per call.
PropertyResult NodeLoader::setProperty(const LoadContext&, Node& node, std::string_view name,
                                       const Value& value) const {
    if (name == "position") {
        auto v = propertyVec2(value);
        if (v) node.setPosition(*v);
        return applied(v.has_value());
    }
    if (name == "anchor") {
        auto v = propertyVec2(value);
        if (v) node.setAnchorPoint(*v);
        return applied(v.has_value());
    }
    if (name == "contentSize") {
        auto v = propertySize(value);
        if (v) node.setContentSize(*v);
        return applied(v.has_value());
    }
    if (name == "scale") {
        auto v = scaleOf(value);
        if (v) node.setScale(v->x, v->y);
        return applied(v.has_value());
    }
    if (name == "rotation") {
        auto v = propertyNumber(value);
        if (v) node.setRotation(*v);
        return applied(v.has_value());
    }
    if (name == "visible") {
        auto v = propertyBool(value);
        if (v) node.setVisible(*v);
        return applied(v.has_value());
    }
    if (name == "opacity") {
        auto v = propertyNumber(value);
        // The range is checked before the narrowing cast, which would otherwise wrap: 300 would
        // become 44. A NaN fails both comparisons and is refused too.
        const bool ok = v && *v >= 0 && *v <= 255;
        // Fractions round to the nearest step, so 127.6 becomes 128.
        if (ok) node.setOpacity(static_cast<std::uint8_t>(std::lround(*v)));
        return applied(ok);
    }
    if (name == "color") {
        auto v = propertyColor3(value);
        if (v) node.setColor(*v);
        return applied(v.has_value());
    }
    if (name == "tag") {
        auto v = propertyInt(value);
        if (v) node.setTag(*v);
        return applied(v.has_value());
    }
    if (name == "name") {
        auto v = propertyText(value);
        if (v) node.setName(*v);
        return applied(v.has_value());
    }
    if (name == "z") {
        auto v = propertyInt(value);
        // addChildNode reads this order back from the node, so it should be set before the node is
        // attached.
        if (v) node.setZOrder(*v);
        return applied(v.has_value());
    }
    if (name == "cascadeOpacity") {
        auto v = propertyBool(value);
        if (v) node.setCascadeOpacityEnabled(*v);
        return applied(v.has_value());
    }
    if (name == "cascadeColor") {
        auto v = propertyBool(value);
        if (v) node.setCascadeColorEnabled(*v);
        return applied(v.has_value());
    }
    // Derived loaders that fall back to this method pass this result on, so a misspelt name is
    // told apart from a bad value.
    return PropertyResult::Unknown;
}

void NodeLoader::addChildNode(Node& parent, RefPtr<Node> child) const {
    // The order is read before the move, because the moved-from pointer must not be used
    // afterwards. The child must not be null.
    const int z = child->zOrder();
    parent.addChild(std::move(child), z);
}

}  // namespace engine
