/*
 * Creates a container node that takes the director's design size when it is constructed.
 */
#include "engine/Layer.h"

#include "engine/Director.h"

namespace engine {

Layer::Layer() {
    setIgnoreAnchorPointForPosition(true);
    setContentSize(Director::instance().designSize());
}

RefPtr<Layer> Layer::create() {
    return RefPtr<Layer>(new Layer());
}

}  // namespace engine
