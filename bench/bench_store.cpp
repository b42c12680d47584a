// One setter on a store of the size the game keeps, including the write-through to disk
// (temporary file, fsync, rename, folder fsync).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "data/GameStore.h"
#include "engine/UserDefault.h"

namespace {

constexpr int kStoreKeys = 60;

void BM_SetIntWithFlush(benchmark::State& state) {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "fruit-bench-store-XXXXXX").string();
    const std::filesystem::path folder = ::mkdtemp(pattern.data());
    {
        engine::UserDefault store(folder / engine::UserDefault::kFileName, kStoreFirstLine);
        for (int i = 0; i < kStoreKeys; ++i) store.setInt("result" + std::to_string(i), i % 4);
        int value = 0;
        for (auto _ : state) store.setInt("FailedCount", ++value);  // a new value: always written
    }
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_SetIntWithFlush)->Unit(benchmark::kMicrosecond);

}  // namespace
