// The player data's costs: a change written through to disk (target: at most 2 ms with the
// flush), the life-timer reckoning the map runs every 0.1 s, and a whole start-up.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>

#include "data/DataHandle.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/UserDefault.h"

namespace {

namespace fs = std::filesystem;

// A started game on a fresh store in the build tree.
class StartedGame {
public:
    StartedGame() {
        m_folder = fs::current_path() / ("bench_data-" + std::to_string(::getpid()));
        fs::remove_all(m_folder);
        engine::FileUtils::instance().setResourceRoot(FRUIT_RESOURCES_DIR);
        engine::FileUtils::instance().setWritablePath(m_folder);
        engine::UserDefault::reset();
        DataHandle::clean();
        (void)DataHandle::getInstance();
    }
    ~StartedGame() {
        DataHandle::clean();
        engine::UserDefault::reset();
        fs::remove_all(m_folder);
    }
    DataHandle& data() { return *DataHandle::getInstance(); }

private:
    fs::path m_folder;
};

void BM_GemsChangeWritten(benchmark::State& state) {
    StartedGame game;
    for (auto _ : state) game.data().addGemsNum(1);
}
BENCHMARK(BM_GemsChangeWritten)->Unit(benchmark::kMillisecond);

void BM_BoosterUseWritten(benchmark::State& state) {
    StartedGame game;
    game.data().addToolCount(TOOL_HIT, 1'000'000'000);
    for (auto _ : state) benchmark::DoNotOptimize(game.data().spendTool(TOOL_HIT, 1));
}
BENCHMARK(BM_BoosterUseWritten)->Unit(benchmark::kMillisecond);

// A plain key (the failure counter): a new value on every call, so every call writes.
void BM_FailureCountWritten(benchmark::State& state) {
    StartedGame game;
    for (auto _ : state) game.data().addFailedCount();
}
BENCHMARK(BM_FailureCountWritten)->Unit(benchmark::kMillisecond);

void BM_LifeCountDown(benchmark::State& state) {
    StartedGame game;
    game.data().spendPlayEnergy();
    int minutes = 0;
    int seconds = 0;
    for (auto _ : state) {
        game.data().getLifeCountDownTime(minutes, seconds);
        benchmark::DoNotOptimize(minutes + seconds);
    }
}
BENCHMARK(BM_LifeCountDown);

// Store, 120-level catalogue and level records, as the loading scene does it.
void BM_StartUp(benchmark::State& state) {
    StartedGame game;
    for (auto _ : state) {
        DataHandle::clean();
        engine::UserDefault::reset();
        benchmark::DoNotOptimize(DataHandle::getInstance());
    }
}
BENCHMARK(BM_StartUp)->Unit(benchmark::kMillisecond);

}  // namespace
