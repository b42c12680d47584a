// Any bytes given to the skeletal-animation reader, and what it accepts played by an armature:
// no crash, no hang, no leak; an error text on failure; parents always precede their bones;
// every animation reports its start.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string_view>

#include "engine/Armature.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/Scene.h"

// libFuzzer calls this once before the first input. It silences the log, points file lookups at a
// folder of its own, and starts the scene that later inputs attach their armature to.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::log::setSink([](engine::log::Level, std::string_view) {});
    const auto folder = std::filesystem::temp_directory_path() / "fruit_fuzz_armature";
    std::filesystem::create_directories(folder);
    engine::FileUtils::instance().setResourceRoot(folder);
    engine::FileUtils::instance().setSearchPaths({});
    engine::Director& director = engine::Director::instance();
    director.runWithScene(engine::Scene::create(director.designSize()));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto result =
        engine::readArmature(std::string_view(reinterpret_cast<const char*>(data), size), "skins");
    if (!result.armature) {
        // A trap is how a broken rule is reported: a refused input must come with a reason.
        if (result.error.empty()) __builtin_trap();
        return 0;
    }
    const engine::ArmatureData& armature = *result.armature;
    // A parent's index must be below the bone's own, so bone 2 may name 0 or 1; a negative index
    // passes as well.
    for (std::size_t i = 0; i < armature.bones.size(); ++i)
        if (armature.bones[i].parent >= static_cast<int>(i)) __builtin_trap();
    auto node = engine::Armature::createWithData(engine::Director::instance().textureCache(),
                                                 result.armature);
    int starts = 0;
    node->setMovementEventCallback(
        [&starts](engine::Armature*, engine::MovementEvent event, const std::string&) {
            if (event == engine::MovementEvent::Start) ++starts;
        });
    engine::Director& director = engine::Director::instance();
    director.runningScene()->addChild(node);
    for (const engine::AnimationData& animation : armature.animations) {
        node->play(animation.name);
        // A short frame first, then a three-second jump, so that both a small step and a large one
        // are played.
        director.drawFrame(1.0f / 60.0f, nullptr);
        director.drawFrame(3.0f, nullptr);
    }
    // Exactly one start per animation is expected, so a missing one and a repeated one both trap.
    if (starts != static_cast<int>(armature.animations.size())) __builtin_trap();
    // The scene outlives this input, so the node is taken out before the next one.
    node->removeFromParent();
    return 0;
}
