/*
 * Keeps one goal slot's picture, label and tick in step with its counts, and maps goal kinds to
 * picture files. init() prepares the nodes from the goal's fields, so those must be filled in
 * first. From then on both ways of counting end in showCount(): subAimNum() works out new counts
 * itself, while a caller with its own account passes them in. The step of isDone from false to
 * true sets off the reached effect.
 */
#include "shell/AimInfo.h"

#include <algorithm>
#include <cstdio>

#include "data/GameDefine.h"
#include "engine/Director.h"
#include "shell/EffectFiles.h"

namespace {

constexpr const char* kGoalReachedEffect = "par_ccb/play_level_get.ccbi";

std::string formatted(const char* pattern, int value) {
    char text[64];
    std::snprintf(text, sizeof text, pattern, value);
    return text;
}

}  // namespace

void AimInfo::init(bool bossLevel) {
    if (aimRight) aimRight->setVisible(false);
    if (taskType == TASK_NONE) {
        if (aimSp) aimSp->setVisible(false);
        if (aimLa) aimLa->setVisible(false);
        // Starting as done also keeps showCount() from ever seeing an empty slot become done, so
        // no effect plays there.
        isDone = true;
    } else {
        if (aimSp)
            aimSp->setTexture(engine::Director::instance().textureCache(),
                              getAimImageName(taskType, subType));
        resetAimLa();
    }
    if (bossLevel && aimLa) aimLa->setVisible(false);
}

void AimInfo::resetAimLa() {
    if (!aimLa) return;
    char text[32];
    std::snprintf(text, sizeof text, "%d/%d", curCount, taskCount);
    aimLa->setString(text);
}

int AimInfo::subAimNum(int count) {
    // Counts on a copy, because showCount() finds the moment of completion by comparing with the
    // old isDone. At 9 of 10, a batch of 3 gives 12, sets the copy's isDone and returns a bonus of
    // 3.
    GoalCount counted = *this;
    const int bonus = counted.countUnits(count);
    if (counted.isReached()) counted.isDone = true;
    showCount(counted);
    return bonus;
}

void AimInfo::showCount(const GoalCount& count) {
    // Must be read before the assignment below overwrites isDone.
    const bool reachedNow = count.isDone && !isDone;
    // Replaces the counting part alone; the bound nodes stay.
    static_cast<GoalCount&>(*this) = count;
    resetAimLa();
    if (!reachedNow || !aimSp) return;
    if (engine::RefPtr<engine::Node> effect = EffectFiles::load(kGoalReachedEffect, aimSp.get())) {
        // In aimSp's coordinates, since the effect becomes its child: at the tick, or at the
        // picture's centre without one.
        effect->setPosition(aimRight ? aimRight->position()
                                     : engine::Vec2{aimSp->contentSize().width * 0.5f,
                                                    aimSp->contentSize().height * 0.5f});
        aimSp->addChild(effect);
    }
}

std::string getAimImageName(int taskType, int subType) {
    if (isColourTask(taskType)) return formatted("items/swap/f1_%d.png", taskType);
    switch (taskType) {
        case TASK_LAYER_BG:
            return "items/barrier/furit_bg_1.png";
        case TASK_COLLECT:
            return "items/sj_1.png";
        case TASK_BAR_FIX:
            return "items/barrier/barfix1.png";
        case TASK_COATED:
            return "items/f2_7.png";
        case TASK_BAR_NOFIX:
            return "items/barrier/barNofix1.png";
        case TASK_ENCASED:
            // Encased goals count every colour; the first colour's encased fruit stands for them.
            return "items/swap/f3_1.png";
        case TASK_BAR_COL_FIX:
            // The clamp keeps the name within pictures 1 to 6: a subType of 0 gives
            // barColfix1.png.
            return formatted("items/barrier/barColfix%d.png", std::clamp(subType, 1, 6));
        case TASK_BAR_COL_NOFIX:
            // The loose colour blocker of the goal's colour: the coat's picture would make it
            // look like a coated-piece goal.
            return formatted("items/barrier/barColNofix%d.png", std::clamp(subType, 1, 6));
        default:
            return "";
    }
}
