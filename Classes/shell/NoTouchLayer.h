#pragma once

#include "engine/Color.h"
#include "engine/LayerColor.h"

// A full-screen colour layer that claims and swallows every touch reaching it, so nothing
// below it can be touched while it is shown.
class NoTouchLayer : public engine::LayerColor {
public:
    static constexpr engine::Color4B kDimColour{0, 0, 0, 100};
    static constexpr engine::Color4B kClearColour{0, 0, 0, 0};

    // A dim veil: black at alpha 100.
    static engine::RefPtr<NoTouchLayer> createNoTouchLayer();
    static engine::RefPtr<NoTouchLayer> createNoTouchLayer(engine::Color4B colour);
    // Fully transparent.
    static engine::RefPtr<NoTouchLayer> createNoTouchLayerLucency();

    // A one-touch listener with swallowing on whose touch-began always claims; its priority
    // follows this layer's place in the scene graph.
    void addNoTouchListener();

protected:
    explicit NoTouchLayer(engine::Size size) : engine::LayerColor(size) {}
};
