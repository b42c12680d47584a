// The level map: building its scene (the layer, 120 level buttons and the avatar, with the
// four map pictures already cached), headless; and one drawn frame while the map scrolls,
// offscreen through SDL's renderer (compare with bench_play's frame at rest).
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>

#include "driver/ScriptedGame.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "scene/GameLevelScene.h"
#include "scene/MapDelegate.h"
#include "shell/EffectFiles.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kToMap = "until scene GameMainLayer 5\ntap touchPlayBtn\nuntil scene GameLevelLayer\nwait 0.2";
constexpr float kScrollStep = 12.0f;     // design units a frame, a brisk finger
constexpr float kScrollRange = 6000.0f;  // of the map's 8192 - 1280 scrollable height

const std::string& dataFolder() {
    static const std::string folder = [] {
        std::string pattern = (fs::temp_directory_path() / "fruit-bench-map-XXXXXX").string();
        return std::string(::mkdtemp(pattern.data()));
    }();
    return folder;
}

std::unique_ptr<ScriptedGame> gameOnTheMap(bool drawn, benchmark::State& state) {
    engine::log::setMinimumLevel(engine::log::Level::Error);
    EffectFiles::clearCaches();
    auto game = std::make_unique<ScriptedGame>(
        ScriptedGame::Options{.resourceRoot = FRUIT_RESOURCES_DIR, .dataDir = dataFolder(), .drawn = drawn});
    if (game->play(kToMap) != 0) {
        state.SkipWithError(game->failure().c_str());
        return nullptr;
    }
    return game;
}

void BM_MapSceneBuild(benchmark::State& state) {
    std::unique_ptr<ScriptedGame> game = gameOnTheMap(false, state);
    if (!game) return;
    for (auto _ : state) {
        engine::RefPtr<engine::Scene> scene = GameLevelLayer::createScene();
        benchmark::DoNotOptimize(scene.get());
        state.PauseTiming();
        scene.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_MapSceneBuild)->Unit(benchmark::kMillisecond);

// Each timed frame moves the map by kScrollStep, up and back down over most of its height.
void BM_MapScrollFrame(benchmark::State& state) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    std::unique_ptr<ScriptedGame> game = gameOnTheMap(true, state);
    if (!game) return;
    engine::ScrollView* view = GameLevelLayer::getInstance()->getMapScrollView();
    game->stepFrames(3);  // uploads the pictures
    float offset = 0;
    float direction = -1;
    for (auto _ : state) {
        offset += direction * kScrollStep;
        if (offset < -kScrollRange || offset > 0) direction = -direction;
        view->setContentOffset({0, offset}, false);
        game->stepFrames(1);
    }
}
BENCHMARK(BM_MapScrollFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
