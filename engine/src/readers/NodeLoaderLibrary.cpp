/*
 * Maps class names to the loaders that make and fill their nodes. withDefaults returns a fresh
 * library that the caller may change, while defaults shares a constant one. Loaders are held by
 * shared_ptr to const, so copies of a library share the same loader objects.
 */
#include "engine/NodeLoaderLibrary.h"

#include "engine/BitmapFontLabelLoader.h"
#include "engine/ClippingNodeLoader.h"
#include "engine/ControlButtonLoader.h"
#include "engine/LabelLoader.h"
#include "engine/LayerColorLoader.h"
#include "engine/LayerLoader.h"
#include "engine/MenuItemImageLoader.h"
#include "engine/MenuLoader.h"
#include "engine/ParticleSystemLoader.h"
#include "engine/ProgressBarLoader.h"
#include "engine/ScrollViewLoader.h"
#include "engine/SpriteLoader.h"

namespace engine {

// The names registered here are the keys that loader looks up, so each must match the class name
// used in the data exactly.
NodeLoaderLibrary NodeLoaderLibrary::withDefaults() {
    NodeLoaderLibrary library;
    library.registerLoader("Node", std::make_shared<NodeLoader>());
    library.registerLoader("Layer", std::make_shared<LayerLoader>());
    library.registerLoader("LayerColor", std::make_shared<LayerColorLoader>());
    library.registerLoader("Sprite", std::make_shared<SpriteLoader>());
    library.registerLoader("Label", std::make_shared<LabelLoader>());
    library.registerLoader("BitmapFontLabel", std::make_shared<BitmapFontLabelLoader>());
    library.registerLoader("Menu", std::make_shared<MenuLoader>());
    library.registerLoader("MenuItemImage", std::make_shared<MenuItemImageLoader>());
    library.registerLoader("ControlButton", std::make_shared<ControlButtonLoader>());
    library.registerLoader("ScrollView", std::make_shared<ScrollViewLoader>());
    library.registerLoader("ProgressBar", std::make_shared<ProgressBarLoader>());
    library.registerLoader("ParticleSystem", std::make_shared<ParticleSystemLoader>());
    library.registerLoader("ClippingNode", std::make_shared<ClippingNodeLoader>());
    return library;
}

// Built on the first call and kept until the program ends; C++ makes this initialisation happen
// once even with several threads. To add or replace loaders, start from withDefaults.
const NodeLoaderLibrary& NodeLoaderLibrary::defaults() {
    static const NodeLoaderLibrary library = withDefaults();
    return library;
}

void NodeLoaderLibrary::registerLoader(std::string name, std::shared_ptr<const NodeLoader> loader) {
    // An existing entry of the same name is replaced, which lets a default loader be overridden.
    m_loaders.insert_or_assign(std::move(name), std::move(loader));
}

// A name that is not registered is ignored.
void NodeLoaderLibrary::unregisterLoader(std::string_view name) {
    if (auto found = m_loaders.find(name); found != m_loaders.end()) m_loaders.erase(found);
}

// Null for an unknown name. The library keeps ownership, so the pointer should not be held past a
// change to that entry.
const NodeLoader* NodeLoaderLibrary::loader(std::string_view name) const {
    auto found = m_loaders.find(name);
    return found == m_loaders.end() ? nullptr : found->second.get();
}

}  // namespace engine
