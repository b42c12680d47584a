/*
 * Creates progress bars and applies their picture, fill settings and percentage. A bar starts
 * around an empty sprite, and the "picture" property later replaces that sprite with one made from
 * the named texture. Each value is converted before its setter runs, so a malformed one leaves the
 * bar unchanged and is reported through applied(). Other names go to NodeLoader.
 */
#include "engine/ProgressBarLoader.h"

#include "LoaderSupport.h"
#include "engine/ProgressBar.h"

namespace engine {

using namespace loader_support;

std::string_view ProgressBarLoader::className() const {
    return "ProgressBar";
}

RefPtr<Node> ProgressBarLoader::createNode(const LoadContext&, const NodeProperties&) const {
    return ProgressBar::create(Sprite::create());
}

PropertyResult ProgressBarLoader::setProperty(const LoadContext& context, Node& node,
                                              std::string_view name, const Value& value) const {
    static constexpr std::string_view kDirections[] = {"horizontal", "vertical"};
    auto* bar = as<ProgressBar>(node);
    if (!bar) return NodeLoader::setProperty(context, node, name, value);
    if (name == "picture") {
        auto v = propertyText(value);
        // The sprite is replaced as a whole, so settings made on the earlier sprite itself do not
        // carry over by this call.
        if (v) bar->setSprite(Sprite::create(context.textures, *v));
        return applied(v);
    }
    if (name == "direction") {
        auto v = choice(value, kDirections);
        // The choice is an index into kDirections: 0 is "horizontal", and 1, the one other
        // possible index, is "vertical".
        if (v)
            bar->setDirection(*v == 0 ? ProgressBar::Direction::Horizontal
                                      : ProgressBar::Direction::Vertical);
        return applied(v);
    }
    if (name == "midpoint") {
        auto v = propertyVec2(value);
        if (v) bar->setMidpoint(*v);
        return applied(v);
    }
    if (name == "changeRate") {
        auto v = propertyVec2(value);
        if (v) bar->setBarChangeRate(*v);
        return applied(v);
    }
    if (name == "percentage") {
        auto v = propertyNumber(value);
        // The number is handed over without a range check in this loader.
        if (v) bar->setPercentage(*v);
        return applied(v);
    }
    return NodeLoader::setProperty(context, node, name, value);
}

}  // namespace engine
