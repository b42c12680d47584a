#pragma once

#include <string_view>

#include "engine/LayerLoader.h"
#include "engine/NodeLoaderLibrary.h"
#include "engine/Scene.h"

// The loader of a game layer class that an interface file names: it makes the class through
// its create() (which runs the class's initialisation) and nothing else; a failed
// initialisation gives no node.
template <typename T>
class LayerClassLoader final : public engine::LayerLoader {
public:
    [[nodiscard]] engine::RefPtr<engine::Node> createNode(
        const engine::LoadContext&, const engine::NodeProperties&) const override {
        return T::create();
    }
};

// The same for a game class that is a plain node (the map content, a level button).
template <typename T>
class NodeClassLoader final : public engine::NodeLoader {
public:
    [[nodiscard]] engine::RefPtr<engine::Node> createNode(
        const engine::LoadContext&, const engine::NodeProperties&) const override {
        return T::create();
    }
};

// A new scene holding the root of `file`, read with `library` and no assigner, resolver or
// listener of the reader's own: the loaded classes bind their own members and handlers. An
// unreadable file gives an empty scene (one log line).
[[nodiscard]] engine::RefPtr<engine::Scene> createSceneFromFile(std::string_view file,
                                                                const engine::NodeLoaderLibrary& library);
