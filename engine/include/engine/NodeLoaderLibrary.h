#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/NodeLoader.h"

namespace engine {

// Node loaders by class name, as interface files name the classes. A file node names its
// engine class and optionally a game class; the game class's loader is used when it is
// registered here, else the engine class's (with a log line).
class NodeLoaderLibrary {
public:
    // Empty: not even "Node" (the reader then makes plain nodes for every class).
    NodeLoaderLibrary() = default;
    // With a loader for every engine class: Node, Layer, LayerColor, Sprite, Label,
    // BitmapFontLabel, Menu, MenuItemImage, ControlButton, ScrollView, ProgressBar,
    // ParticleSystem, ClippingNode.
    [[nodiscard]] static NodeLoaderLibrary withDefaults();
    // A shared library with the defaults only, for files without game classes.
    [[nodiscard]] static const NodeLoaderLibrary& defaults();

    // Replaces a loader registered before under the same name.
    void registerLoader(std::string name, std::shared_ptr<const NodeLoader> loader);
    void unregisterLoader(std::string_view name);
    [[nodiscard]] const NodeLoader* loader(std::string_view name) const;

private:
    std::map<std::string, std::shared_ptr<const NodeLoader>, std::less<>> m_loaders;
};

}  // namespace engine
