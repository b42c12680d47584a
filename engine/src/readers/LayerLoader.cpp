/*
 * Creates a plain layer of the context's design size, ignoring the node's properties.
 */
#include "engine/LayerLoader.h"

#include "engine/Layer.h"

namespace engine {

std::string_view LayerLoader::className() const {
    return "Layer";
}

RefPtr<Node> LayerLoader::createNode(const LoadContext& context, const NodeProperties&) const {
    return Layer::create(context.designSize);
}

}  // namespace engine
