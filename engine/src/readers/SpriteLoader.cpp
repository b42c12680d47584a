/*
 * Creates sprites and applies their picture, texture rectangle, flipping and blend mode. A sprite
 * starts without a texture, and "picture" supplies one through the texture cache in the load
 * context. Each value is converted before its setter runs, so a malformed one changes nothing and
 * is reported through applied(). Other names go to NodeLoader.
 */
#include "engine/SpriteLoader.h"

#include "LoaderSupport.h"
#include "engine/Sprite.h"

namespace engine {

using namespace loader_support;

std::string_view SpriteLoader::className() const {
    return "Sprite";
}

RefPtr<Node> SpriteLoader::createNode(const LoadContext&, const NodeProperties&) const {
    return Sprite::create();
}

PropertyResult SpriteLoader::setProperty(const LoadContext& context, Node& node,
                                         std::string_view name, const Value& value) const {
    static constexpr std::string_view kBlends[] = {"alpha", "additive"};
    auto* sprite = as<Sprite>(node);
    // A node that is not a Sprite gets just the common properties.
    if (!sprite) return NodeLoader::setProperty(context, node, name, value);
    if (name == "picture") {
        auto v = propertyText(value);
        if (v) sprite->setTexture(context.textures, *v);
        return applied(v);
    }
    if (name == "textureRect") {
        auto v = propertyRect(value);
        if (v) sprite->setTextureRect(*v);
        return applied(v);
    }
    if (name == "flipX" || name == "flipY") {
        auto v = propertyBool(value);
        if (v) (name == "flipX") ? sprite->setFlippedX(*v) : sprite->setFlippedY(*v);
        return applied(v);
    }
    if (name == "blend") {
        auto v = choice(value, kBlends);
        // The choice is an index into kBlends: 0 is "alpha" and 1 is "additive".
        if (v) sprite->setBlendMode(*v == 0 ? BlendMode::Alpha : BlendMode::Additive);
        return applied(v);
    }
    return NodeLoader::setProperty(context, node, name, value);
}

}  // namespace engine
