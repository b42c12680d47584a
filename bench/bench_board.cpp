// The board's hot paths: the idle frame (a scan that finds nothing and the move search),
// gravity with 20 holes, and a whole 30-move level played headless by the driver.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "board/GameLogicLayer.h"
#include "board/ItemSp.h"
#include "data/DataHandle.h"
#include "data/MusicHandle.h"
#include "driver/BoardDriver.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/TiledMap.h"
#include "engine/UserDefault.h"
#include "engine/backend/SdlCodecs.h"
#include "scene/GamePlayScene.h"

namespace fs = std::filesystem;

namespace {

// A full 8 x 9 board of four fruits, 30 moves, and a goal it does not reach.
std::shared_ptr<const engine::TiledMap> fullBoard() {
    std::vector<engine::TileLayer> layers;
    layers.emplace_back("Border", 8, 9, std::vector<std::uint32_t>(72, 1));
    layers.emplace_back("MapBg", 8, 9, std::vector<std::uint32_t>(72, 19));
    layers.emplace_back("Barrier", 8, 9, std::vector<std::uint32_t>(72, 0));
    return std::make_shared<engine::TiledMap>(8, 9, 91, 91, std::move(layers), std::vector<engine::TileSet>{});
}

LevelInfo thirtyMoves() {
    LevelInfo info;
    info.type = 3;
    info.stepLimit = 30;
    info.itemNum = 4;
    info.requiredColours = {1, 2, 3, 4};
    info.targets.push_back({TASK_LAYER_BG, 1, 0});
    return info;
}

// Real resources, a store in a fresh temporary folder, the log quiet.
class BoardBench {
public:
    BoardBench() {
        engine::log::setMinimumLevel(engine::log::Level::Error);
        engine::installSdlCodecs();
        m_folder = fs::temp_directory_path() / ("bench-board-" + std::to_string(::getpid()));
        fs::create_directories(m_folder);
        engine::FileUtils::instance().setResourceRoot(FRUIT_RESOURCES_DIR);
        engine::FileUtils::instance().setWritablePath(m_folder);
    }
    ~BoardBench() {
        m_driver.reset();
        DataHandle::clean();
        MusicHandle::clean();
        engine::UserDefault::reset();
        std::error_code ec;
        fs::remove_all(m_folder, ec);
    }
    BoardDriver& start(std::uint32_t seed) {
        m_driver.reset();
        m_driver = std::make_unique<BoardDriver>();
        m_driver->startCustom(thirtyMoves(), fullBoard(), seed);
        return *m_driver;
    }

private:
    fs::path m_folder;
    std::unique_ptr<BoardDriver> m_driver;
};

void BM_IdleFrame(benchmark::State& state) {
    BoardBench bench;
    BoardDriver& driver = bench.start(11);
    GameLogicLayer* board = driver.board();
    for (auto _ : state) benchmark::DoNotOptimize(board->checkAndRemoveChain());
}
BENCHMARK(BM_IdleFrame);

// Removes 20 pieces the way a removal pass does, outside the timing, then times the gravity
// pass that fills the holes.
void BM_FillVacancies20Holes(benchmark::State& state) {
    BoardBench bench;
    BoardDriver& driver = bench.start(12);
    GameLogicLayer* board = driver.board();
    for (auto _ : state) {
        state.PauseTiming();
        int marked = 0;
        for (int index = 0; index < 72 && marked < 20; index += 3) {
            ItemSp* piece = board->pieceAt(index / 8, index % 8);
            if (!piece || piece->getItemType() != ItemSp::kItemClassSwap) continue;
            piece->setIsNeedRemove(true);
            ++marked;
        }
        board->removeElement();
        driver.stepFrames(21);  // the cells are cleared 0.33 s into the removal
        board->unscheduleUpdate();
        state.ResumeTiming();
        board->fillVacancies();
        state.PauseTiming();
        board->scheduleUpdate();
        driver.settle();
        state.ResumeTiming();
    }
}
// Each iteration lets the board settle its cascade untimed (a few seconds of play), so the
// count is fixed rather than grown to a minimum time.
BENCHMARK(BM_FillVacancies20Holes)->Unit(benchmark::kMicrosecond)->Iterations(3000);

// A 30-move level from its opening to its verdict, every animation stepped at 1/60 s.
void BM_DriverThirtyMoveLevel(benchmark::State& state) {
    BoardBench bench;
    std::uint32_t seed = 100;
    std::uint64_t frames = 0;
    for (auto _ : state) {
        BoardDriver& driver = bench.start(seed++);
        int played = 0;
        while (driver.play()->getPlayState() == GamePlayLayer::PlayState::Playing && played < 30) {
            const auto move = driver.board()->findMove();
            if (!move) {
                driver.settle();
                continue;
            }
            driver.apply(BoardDriver::swapMove(*move));
            ++played;
        }
        frames += driver.framesRun();
    }
    state.counters["frames"] = benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_DriverThirtyMoveLevel)->Unit(benchmark::kMillisecond);

}  // namespace
