#pragma once

#include "engine/Layer.h"

namespace engine {

// A layer filled with one colour: the node colour, at the node opacity (both cascade as usual).
class LayerColor : public Layer {
public:
    // Of content size `size` (the design size for a layer that covers the screen).
    static RefPtr<LayerColor> create(Color4B color, Size size);
    static RefPtr<LayerColor> create(Color4B color, float width, float height);

    void draw(Renderer& renderer, const AffineTransform& world, std::uint8_t opacity,
              Color3B color) override;

protected:
    explicit LayerColor(Size size) : Layer(size) {}
};

}  // namespace engine
