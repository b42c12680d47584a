/*
 * Wraps the node tree of an interface file, built with the given loader library, in a new scene of
 * the design size.
 */
#include "shell/LayerClassLoader.h"

#include "engine/Director.h"
#include "engine/InterfaceReader.h"
#include "engine/Log.h"

engine::RefPtr<engine::Scene> createSceneFromFile(std::string_view file, const engine::NodeLoaderLibrary& library) {
    engine::RefPtr<engine::Scene> scene =
        engine::Scene::create(engine::Director::instance().designSize());
    engine::InterfaceReader reader(engine::Director::instance().services().loadContext(), library);
    if (engine::RefPtr<engine::Node> root = reader.readNodeGraphFromFile(file)) {
        scene->addChild(std::move(root));
    } else {
        // A string_view need not end in a zero, so its length is passed along. The caller still
        // gets a scene, without children.
        engine::log::error("%.*s gave no layer; the scene is empty", static_cast<int>(file.size()), file.data());
    }
    return scene;
}
