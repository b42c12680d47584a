/*
 * Builds the veil and its touch blocking. The dim and the clear variant both go through the create
 * that takes a colour, so each gets its listener there, before the caller holds the layer.
 */
#include "shell/NoTouchLayer.h"

#include "engine/Director.h"
#include "engine/TouchListener.h"

using engine::RefPtr;

RefPtr<NoTouchLayer> NoTouchLayer::createNoTouchLayer() { return createNoTouchLayer(kDimColour); }

RefPtr<NoTouchLayer> NoTouchLayer::createNoTouchLayer(engine::Color4B colour) {
    RefPtr<NoTouchLayer> layer(new NoTouchLayer(engine::Director::instance().visibleSize()));
    // The colour goes in as two parts: kDimColour becomes black here and opacity 100 below.
    layer->setColor(colour.rgb());
    layer->setOpacity(colour.a);
    layer->addNoTouchListener();
    return layer;
}

RefPtr<NoTouchLayer> NoTouchLayer::createNoTouchLayerLucency() { return createNoTouchLayer(kClearColour); }

void NoTouchLayer::addNoTouchListener() {
    RefPtr<engine::TouchListener> listener = engine::TouchListener::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [](engine::Touch&) { return true; };
    engine::Director::instance().eventDispatcher().addListenerWithSceneGraphPriority(listener, this);
}
