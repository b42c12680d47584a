// The game shell's start-up and dialogs, headless (the game's work without drawing): start to
// the loading scene's first frame, the loading step to the title's first frame, and a dialog's
// opening to its first frame.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>

#include "driver/ScriptedGame.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "scene/GameLevelScene.h"
#include "scene/GameLoading.h"
#include "shell/EffectFiles.h"

namespace fs = std::filesystem;

namespace {

// A fresh store folder for the whole benchmark program.
const std::string& dataFolder() {
    static const std::string folder = [] {
        std::string pattern = (fs::temp_directory_path() / "fruit-bench-shell-XXXXXX").string();
        return std::string(::mkdtemp(pattern.data()));
    }();
    return folder;
}

std::unique_ptr<ScriptedGame> startGame() {
    engine::log::setMinimumLevel(engine::log::Level::Error);
    EffectFiles::clearCaches();
    return std::make_unique<ScriptedGame>(ScriptedGame::Options{.resourceRoot = FRUIT_RESOURCES_DIR,
                                                                .dataDir = dataFolder()});
}

GameLoading* loadingLayer() {
    engine::Scene* scene = engine::Director::instance().runningScene();
    return scene && scene->childrenCount() ? dynamic_cast<GameLoading*>(scene->children().front().get()) : nullptr;
}

void BM_StartToLoadingFirstFrame(benchmark::State& state) {
    for (auto _ : state) {
        std::unique_ptr<ScriptedGame> game = startGame();
        game->stepFrames(1);
        state.PauseTiming();
        game.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_StartToLoadingFirstFrame)->Unit(benchmark::kMillisecond);

// From the frame that runs the loading step to the title's first frame (the 1.2 s wait before
// the step is not counted).
void BM_LoadingStepToTitleFirstFrame(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        std::unique_ptr<ScriptedGame> game = startGame();
        const int framesBeforeStep = static_cast<int>(GameLoading::kLoadingDelay * 60) - 2;
        game->stepFrames(framesBeforeStep);
        state.ResumeTiming();
        while (loadingLayer()) game->stepFrames(1);
        game->stepFrames(1);
        state.PauseTiming();
        game.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_LoadingStepToTitleFirstFrame)->Unit(benchmark::kMillisecond);

// The gem shop (six rows, particles) from appear() to its first frame, the shop made before.
void BM_DialogAppearToFirstFrame(benchmark::State& state) {
    std::unique_ptr<ScriptedGame> game = startGame();
    if (game->play("until scene GameMainLayer 5\ntap touchPlayBtn\nuntil scene GameLevelLayer\n"
                   "tap touchAddCoinBtn\nuntil rest\ntap touchCloseBtn\nuntil rest") != 0) {
        state.SkipWithError(game->failure().c_str());
        return;
    }
    for (auto _ : state) {
        GameLevelLayer::getInstance()->addGemsNode();
        game->stepFrames(1);
        state.PauseTiming();
        game->play("until rest\ntap touchCloseBtn\nuntil rest");
        state.ResumeTiming();
    }
}
BENCHMARK(BM_DialogAppearToFirstFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
