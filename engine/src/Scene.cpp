/*
 * Sizes a new scene to the director's design size, read once at construction.
 */
#include "engine/Scene.h"

#include "engine/Director.h"

namespace engine {

Scene::Scene() {
    setIgnoreAnchorPointForPosition(true);
    setAnchorPoint({0, 0});
    setContentSize(Director::instance().designSize());
}

RefPtr<Scene> Scene::create() { return RefPtr<Scene>(new Scene()); }

}  // namespace engine
