/*
 * Fills a node's content box with one untextured quad. The colour is kept as the node's own colour
 * and opacity, so what reaches draw() already includes the share passed down by its ancestors.
 */
#include "engine/LayerColor.h"

#include "engine/Renderer.h"

namespace engine {

RefPtr<LayerColor> LayerColor::create(Color4B color, Size size) {
    RefPtr<LayerColor> layer(new LayerColor(size));
    layer->setColor(color.rgb());
    // Alpha becomes the node's opacity, so fading the node later replaces it.
    layer->setOpacity(color.a);
    return layer;
}

RefPtr<LayerColor> LayerColor::create(Color4B color, float width, float height) {
    return create(color, Size{width, height});
}

void LayerColor::draw(Renderer& renderer, const AffineTransform& world, std::uint8_t opacity,
                      Color3B color) {
    const Size size = contentSize();
    // A box without area, or one fully transparent, costs no draw call.
    if (opacity == 0 || size.width <= 0 || size.height <= 0) return;
    const Vec2 corners[4] = {world.apply({0, 0}), world.apply({size.width, 0}),
                             world.apply({size.width, size.height}), world.apply({0, size.height})};
    renderer.drawQuad(nullptr, corners, Color4B{color, opacity}, Rect{0, 0, 1, 1},
                      BlendMode::Alpha);
}

}  // namespace engine
