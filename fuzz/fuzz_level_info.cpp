// Any bytes as one entry of the level catalogue, through DataHandle::parseLevelInfo: no
// crash, no undefined behaviour, and rules within what the board relies on.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "data/DataHandle.h"
#include "data/GameDefine.h"
#include "engine/Log.h"
#include "engine/PropertyList.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::log::setSink([](engine::log::Level, std::string_view) {});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto read = engine::readPropertyList(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!read.value) return 0;
    const LevelInfo info = DataHandle::parseLevelInfo(*read.value);
    // At most four goals, none of kind 0, and a colour only on colour-blocker goals.
    if (info.targets.size() > 4) __builtin_trap();
    for (const LevelInfo::TargetInfo& target : info.targets) {
        if (target.taskType == 0) __builtin_trap();
        const bool colourGoal = target.taskType == TASK_BAR_COL_FIX || target.taskType == TASK_BAR_COL_NOFIX;
        if (target.subType < 0 || target.subType > 6 || (!colourGoal && target.subType != 0)) __builtin_trap();
    }
    return 0;
}
