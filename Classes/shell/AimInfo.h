#pragma once

#include <cstdint>
#include <string>

#include "engine/Label.h"
#include "engine/Sprite.h"

// One goal slot of the play scene's head-up display: the goal's picture (goal pieces fly to
// it), its count label and its tick, and the goal's account. A plain record owned by the play
// layer; the nodes belong to the scene graph.
struct AimInfo {
    engine::Sprite* aimSp = nullptr;
    engine::Label* aimLa = nullptr;
    engine::Sprite* aimRight = nullptr;
    std::int32_t taskType = 0;  // a TaskType; 0 for an empty slot
    std::int32_t taskCount = 0;
    std::int32_t subType = 0;  // the colour of a colour-blocker goal
    std::int32_t curCount = 0;  // may exceed taskCount
    bool isDone = false;  // reached, or an empty slot

    // Prepares the slot from its goal: an empty slot is hidden and counts as done; a boss
    // level shows the pictures only.
    void init(bool bossLevel);
    // Writes "curCount/taskCount" into the label.
    void resetAimLa();
    // Counts `count` units; returns the units that score twice (see the play layer).
    int subAimNum(int count);
};

// The picture of a goal kind ("" for kinds without one); `subType` picks the colour of a
// colour-blocker goal.
[[nodiscard]] std::string getAimImageName(int taskType, int subType);
