#pragma once

#include <cstdint>

// The account of one goal slot, without nodes: what is needed and what has been counted.
// The play layer's goal slots (AimInfo) show it; the level account (LevelAccount) keeps four.
struct GoalCount {
    std::int32_t taskType = 0;  // a TaskType; 0 for an empty slot
    std::int32_t taskCount = 0;
    std::int32_t subType = 0;   // the colour of a colour-blocker goal
    std::int32_t curCount = 0;  // may exceed taskCount
    bool isDone = false;        // reached, or an empty slot

    // Counts `count` units and returns the units that score twice: those of the batch above
    // taskCount - count in running order, so double scoring starts one batch before the goal
    // is met (3 at a time towards 10: bonus 0, 0, 2, 3). Does not set isDone.
    int countUnits(int count);
    // The goal has been reached (an empty slot never is; AimInfo::init marks it done).
    [[nodiscard]] bool isReached() const { return curCount >= taskCount; }
};
