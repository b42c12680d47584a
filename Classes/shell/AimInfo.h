#pragma once

#include <cstdint>
#include <string>

#include "engine/Label.h"
#include "engine/Sprite.h"
#include "shell/GoalCount.h"

// One goal slot of the play scene's head-up display: the goal's picture (goal pieces fly to
// it), its count label and its tick, and the goal's account. A plain record owned by the play
// layer; its nodes are bound from the layer's file and held. The counting fields (taskType,
// taskCount, subType, curCount, isDone) are the GoalCount part; the play layer copies its
// LevelAccount's slot into it with showCount().
struct AimInfo : GoalCount {
    engine::RefPtr<engine::Sprite> aimSp;
    engine::RefPtr<engine::Label> aimLa;
    engine::RefPtr<engine::Sprite> aimRight;

    // Prepares the slot from its goal: an empty slot is hidden and counts as done; a boss
    // level shows the pictures only.
    void init(bool bossLevel);
    // Writes "curCount/taskCount" into the label.
    void resetAimLa();
    // Counts `count` units; returns the units that score twice (see the play layer).
    int subAimNum(int count);
    // Takes the account's counts for this slot, rewrites the label and, when the goal has just
    // become done, plays the reached effect.
    void showCount(const GoalCount& count);
};

// The picture of a goal kind ("" for kinds without one); `subType` picks the colour of a
// colour-blocker goal.
[[nodiscard]] std::string getAimImageName(int taskType, int subType);
