// Any bytes given to the interface-file reader, and what it accepts built into nodes and
// played: no crash, no hang, no leak; an error text on failure; every declared timeline runs.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string_view>

#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/InterfaceDocumentCache.h"
#include "engine/InterfaceReader.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/TimelineManager.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::log::setSink([](engine::log::Level, std::string_view) {});
    // Nested files and pictures resolve in an empty folder: nothing of the machine is read.
    const auto folder = std::filesystem::temp_directory_path() / "fruit_fuzz_interface";
    std::filesystem::create_directories(folder);
    engine::FileUtils::instance().setResourceRoot(folder);
    engine::FileUtils::instance().setSearchPaths({});
    engine::Director& director = engine::Director::instance();
    director.runWithScene(engine::Scene::create(director.designSize()));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto result =
        engine::readInterfaceDocument(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!result.document) {
        if (result.error.empty()) __builtin_trap();
        return 0;
    }
    engine::InterfaceReader reader(engine::Director::instance().services().loadContext());
    engine::RefPtr<engine::Node> root =
        reader.readNodeGraph(*result.document, nullptr, "fuzz.ccbi");
    if (!root) __builtin_trap();  // the default loaders always make a node
    engine::TimelineManager* timelines = engine::TimelineManager::of(root.get());
    if (!timelines) __builtin_trap();
    engine::Director& director = engine::Director::instance();
    director.runningScene()->addChild(root);
    for (const engine::InterfaceTimeline& timeline : result.document->timelines) {
        if (timelines->durationOf(timeline.name) != timeline.duration) __builtin_trap();
        timelines->runTimeline(timeline.name);
        if (!timelines->isRunning()) __builtin_trap();
        director.drawFrame(1.0f / 60.0f, nullptr);
        director.drawFrame(0.5f, nullptr);
    }
    root->removeFromParent();
    engine::InterfaceDocumentCache::instance().clear();
    return 0;
}
