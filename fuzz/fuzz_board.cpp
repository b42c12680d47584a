// Any bytes as a level map, through to the built board: a map the board cannot play is
// refused with a reason before any scene is built; any other is played for a few moves with
// no crash, no leak and no undefined behaviour.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "driver/BoardDriver.h"
#include "data/DataHandle.h"
#include "data/GameDefine.h"
#include "data/MusicHandle.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/TiledMap.h"
#include "engine/UserDefault.h"
#include "engine/backend/SdlCodecs.h"

namespace {

// Five colours, 20 moves, one goal of each of two kinds: enough for the board's whole cycle.
LevelInfo fuzzRules() {
    LevelInfo rules;
    rules.type = 3;
    rules.stepLimit = 20;
    rules.itemNum = 5;
    rules.requiredColours = {1, 2, 3, 4, 5};
    rules.targets.push_back({TASK_COLOR_1, 10, 0});
    rules.targets.push_back({TASK_LAYER_BG, 3, 0});
    return rules;
}

constexpr const char* kMoves = "swap:4,3,up;swap:2,2,right;tap:0,0;swap:7,4,down;wait:1";

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::log::setSink([](engine::log::Level, std::string_view) {});
    engine::installSdlCodecs();
    engine::FileUtils::instance().setResourceRoot(FRUIT_RESOURCES_DIR);
    engine::FileUtils::instance().setWritablePath(std::filesystem::temp_directory_path() /
                                                  ("fuzz_board-" + std::to_string(::getpid())));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    engine::MapReadResult read = engine::readTiledMap(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!read.map) return 0;
    std::string error;
    static const auto moves = BoardDriver::parseMoves(kMoves, error);
    {
        BoardDriver driver;
        if (!driver.startCustom(fuzzRules(), std::shared_ptr<const engine::TiledMap>(std::move(read.map)), 1)) {
            if (driver.error().empty() || driver.play()) __builtin_trap();
        } else {
            driver.applyAll(*moves);
            (void)driver.stateJson();
        }
    }
    DataHandle::clean();
    MusicHandle::clean();
    engine::UserDefault::reset();
    return 0;
}
