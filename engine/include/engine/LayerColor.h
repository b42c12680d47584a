#pragma once

#include "engine/Layer.h"

namespace engine {

// A layer filled with one colour: the node colour, at the node opacity (both cascade as usual).
class LayerColor : public Layer {
public:
    // Of the design size.
    static RefPtr<LayerColor> create(Color4B color);
    static RefPtr<LayerColor> create(Color4B color, float width, float height);

    void draw(Renderer& renderer, const AffineTransform& world, std::uint8_t opacity,
              Color3B color) override;

protected:
    LayerColor() = default;
};

}  // namespace engine
