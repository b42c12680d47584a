/*
 * Builds a node of the design size, anchored and positioned by its origin corner.
 */
#include "engine/Scene.h"

namespace engine {

Scene::Scene(Size designSize) {
    setIgnoreAnchorPointForPosition(true);
    setAnchorPoint({0, 0});
    setContentSize(designSize);
}

RefPtr<Scene> Scene::create(Size designSize) {
    return RefPtr<Scene>(new Scene(designSize));
}

}  // namespace engine
