// The play scene of level 2 drawn offscreen at 450 x 720 through SDL's OpenGL renderer
// (SDL_VIDEODRIVER=offscreen): one frame with the board at rest, and one frame while a swap's
// removal and its cascade run. The renderer keeps the rasteriser in step with each frame, so a
// frame's time includes its pixels. Then the same without drawing (the scene's own work per
// frame: board, account, actions), and the creation of the play scene from its interface file.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "board/GameLogicLayer.h"
#include "data/DataHandle.h"
#include "data/MusicHandle.h"
#include "driver/BoardDriver.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/UserDefault.h"
#include "engine/backend/SdlBackend.h"
#include "engine/backend/SdlCodecs.h"
#include "scene/GamePlayScene.h"

namespace fs = std::filesystem;

namespace {

constexpr int kLevel = 2;
constexpr std::uint32_t kSeed = 3;
constexpr float kFrame = 1.0f / 60.0f;
// A swap's animation starts a frame or two after its touches: rest is asked only after these.
constexpr int kFramesBeforeRestCheck = 10;

// Level 2 with the store in a fresh folder; drawn, on an offscreen window of the game's
// default size, or headless, where frames advance the scene but draw nothing.
class PlayBench {
public:
    explicit PlayBench(bool drawn) {
        engine::log::setMinimumLevel(engine::log::Level::Error);
        engine::installSdlCodecs();
        m_folder = fs::temp_directory_path() /
                   ((drawn ? "bench-play-" : "bench-play-headless-") + std::to_string(::getpid()));
        fs::create_directories(m_folder);
        engine::FileUtils::instance().setResourceRoot(FRUIT_RESOURCES_DIR);
        engine::FileUtils::instance().setWritablePath(m_folder);
        if (drawn) {
            setenv("SDL_VIDEODRIVER", "offscreen", 1);
            engine::SdlBackend::Options options;
            options.offscreen = true;
            options.fixedStep = true;
            m_backend = engine::SdlBackend::create(options);
            if (!m_backend) return;
        }
        m_driver = std::make_unique<BoardDriver>();
        if (!m_driver->startLevel(kLevel, kSeed)) m_driver.reset();
        if (m_backend) engine::Director::instance().setBackend(m_backend.get());
    }
    ~PlayBench() {
        m_driver.reset();
        engine::Director::reset();  // releases the textures while the renderer lives
        m_backend.reset();
        DataHandle::clean();
        MusicHandle::clean();
        engine::UserDefault::reset();
        std::error_code ec;
        fs::remove_all(m_folder, ec);
    }
    [[nodiscard]] bool ready() const { return m_driver != nullptr; }
    BoardDriver& driver() { return *m_driver; }
    void drawFrame() { engine::Director::instance().drawFrame(kFrame, m_backend->renderer()); }

    // Starts the first swap the board finds, with the touches a player makes; false when none.
    bool startSwap() {
        auto move = m_driver->board()->findMove();
        if (!move) return false;
        m_driver->touchDown(move->first.first, move->first.second);
        m_driver->touchMove(move->second.first, move->second.second);
        m_driver->touchUp(move->second.first, move->second.second);
        return true;
    }

private:
    fs::path m_folder;
    std::unique_ptr<engine::SdlBackend> m_backend;
    std::unique_ptr<BoardDriver> m_driver;
};

void BM_PlaySceneFrameAtRest(benchmark::State& state) {
    PlayBench bench(true);
    if (!bench.ready()) {
        state.SkipWithError("no offscreen renderer or level");
        return;
    }
    for (int i = 0; i < 3; ++i) bench.drawFrame();  // uploads the pictures
    for (auto _ : state) bench.drawFrame();
}
BENCHMARK(BM_PlaySceneFrameAtRest)->Unit(benchmark::kMillisecond)->UseRealTime();

// Times `frame` over a swap's removal and cascade: whenever the board of `fixture` comes to
// rest, the next swap starts untimed. Counts the swaps.
template <typename Fixture, typename Frame>
void runCascade(benchmark::State& state, Fixture& fixture, Frame frame) {
    std::uint64_t swaps = 0;
    int sinceSwap = kFramesBeforeRestCheck;
    for (auto _ : state) {
        if (sinceSwap >= kFramesBeforeRestCheck && fixture.driver().isAtRest()) {
            state.PauseTiming();
            if (!fixture.startSwap()) {
                state.SkipWithError("no move left");
                break;
            }
            ++swaps;
            sinceSwap = 0;
            state.ResumeTiming();
        }
        frame();
        ++sinceSwap;
    }
    state.counters["swaps"] = static_cast<double>(swaps);
}

// Every timed frame is one of a swap's removal and cascade: when the board comes to rest, the
// next swap starts untimed.
void BM_PlaySceneFrameCascade(benchmark::State& state) {
    PlayBench bench(true);
    if (!bench.ready()) {
        state.SkipWithError("no offscreen renderer or level");
        return;
    }
    for (int i = 0; i < 3; ++i) bench.drawFrame();
    runCascade(state, bench, [&bench] { bench.drawFrame(); });
}
// A fixed count: the level's moves would run out in a long run.
BENCHMARK(BM_PlaySceneFrameCascade)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(600);

// Reading "ccbi/GamePlayLayer.ccbi" and setting the level up: bindings, goal panel, progress
// bar, mascot, booster tray and the board built from its map. The file's text is read once
// per process; its pictures are cached after the first scene.
void BM_PlaySceneCreate(benchmark::State& state) {
    PlayBench play(false);
    if (!play.ready()) {
        state.SkipWithError("level did not start");
        return;
    }
    for (auto _ : state) {
        engine::RefPtr<engine::Scene> scene = GamePlayLayer::createScene();
        benchmark::DoNotOptimize(scene.get());
        state.PauseTiming();
        // Set-up ran in full: the new layer holds its board.
        GamePlayLayer* layer = GamePlayLayer::getInstance();
        if (!layer || !layer->getLogicLayer() || !layer->getLogicLayer()->pieceAt(4, 4)) {
            state.SkipWithError("the scene was not set up");
            break;
        }
        scene.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_PlaySceneCreate)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_PlaySceneUpdateAtRest(benchmark::State& state) {
    PlayBench play(false);
    if (!play.ready()) {
        state.SkipWithError("level did not start");
        return;
    }
    for (auto _ : state) play.driver().stepFrames(1);
}
BENCHMARK(BM_PlaySceneUpdateAtRest)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_PlaySceneUpdateCascade(benchmark::State& state) {
    PlayBench play(false);
    if (!play.ready()) {
        state.SkipWithError("level did not start");
        return;
    }
    runCascade(state, play, [&play] { play.driver().stepFrames(1); });
}
BENCHMARK(BM_PlaySceneUpdateCascade)->Unit(benchmark::kMicrosecond)->UseRealTime()->Iterations(600);

}  // namespace
