/*
 * Creates an opaque white color layer of the context's design size, without looking at the node's
 * properties.
 */
#include "engine/LayerColorLoader.h"

#include "engine/LayerColor.h"

namespace engine {

std::string_view LayerColorLoader::className() const {
    return "LayerColor";
}

RefPtr<Node> LayerColorLoader::createNode(const LoadContext& context, const NodeProperties&) const {
    return LayerColor::create(Color4B(255, 255, 255, 255), context.designSize);
}

}  // namespace engine
