#pragma once

#include <cstdint>
#include <vector>

// One level's rules, as read from the level catalogue.
struct LevelInfo {
    // One goal.
    struct TargetInfo {
        std::int32_t taskType = 0;  // a TaskType
        std::int32_t taskCount = 0;  // amount to reach
        // Colour 1 to 6 of a colour-blocker goal (TaskType 14, 15); 0 for every other goal.
        std::int32_t subType = 0;
    };

    std::int32_t type = 1;  // 1 no limit, 2 seconds, 3 moves
    std::int32_t stepLimit = 0;  // moves or seconds given
    std::int32_t itemNum = 0;  // number of piece colours
    std::int32_t starScore = 0;  // carried with the record; play does not consult it
    std::int32_t bossType = 0;  // 0 for no boss
    std::int32_t bossLife = 0;
    std::vector<std::int32_t> requiredColours;  // 1 to 6 for MapType 25 to 30, 7 for 31
    std::vector<TargetInfo> targets;  // at most 4, in catalogue order
    bool isRate = false;  // ask for the rating page after a win
    std::int32_t rateSwapType = 0;  // MapType whose drop weight rises with failures
    std::int32_t startRate = 0;
    std::int32_t rateOfIncrease = 0;
    std::int32_t maxRate = 0;  // 0 = no cap
};
