/*
 * Makes a node of a given size whose position places its corner instead of its anchor point.
 */
#include "engine/Layer.h"

namespace engine {

Layer::Layer(Size size) {
    setIgnoreAnchorPointForPosition(true);
    setContentSize(size);
}

RefPtr<Layer> Layer::create(Size size) {
    return RefPtr<Layer>(new Layer(size));
}

}  // namespace engine
