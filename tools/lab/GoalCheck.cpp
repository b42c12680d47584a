/*
 * Compares a level's goals with its map and reports mismatches by appending them to the fault list
 * the caller passed in. The constructor works out which colours are sure to be dealt, and both the
 * goal checks and the placed-colour check test against that set. run() goes through the goals in
 * order, then the coloured cells of the map, and last the boss when the level has one. The checks
 * only read the rules and cells, so their order affects nothing but the order of the faults.
 */
#include "GoalCheck.h"

#include <string>

#include "board/Obstacle.h"
#include "board/SwapItem.h"
#include "data/GameDefine.h"
#include "engine/ArmatureData.h"
#include "scene/GamePlayScene.h"

namespace {

std::string slotName(int slot) { return "goal " + std::to_string(slot); }
std::string colourName(int colour) { return "colour " + std::to_string(colour); }

}  // namespace

// Keeps references to the rules, cells and fault list, so the caller must keep all three alive
// while this object is used. m_dealt is computed once here; later changes to the rules would not
// reach it.
GoalCheck::GoalCheck(int level, const LevelInfo& rules, const LevelMap& cells, LevelFaults& faults)
    : m_level(level), m_rules(rules), m_cells(cells), m_faults(faults), m_dealt(coloursDealt(rules)) {}

// Below six items, only the listed colours count as sure: itemNum 5 with 2 and 4 listed gives {2,
// 4}, while itemNum 6 gives 1 to 6 plus whatever is listed.
std::set<int> GoalCheck::coloursDealt(const LevelInfo& rules) {
    std::set<int> dealt(rules.requiredColours.begin(), rules.requiredColours.end());
    if (rules.itemNum >= 6)
        for (int colour = 1; colour <= 6; ++colour) dealt.insert(colour);
    return dealt;
}

void GoalCheck::run() {
    for (std::size_t i = 0; i < m_rules.targets.size(); ++i) checkGoal(static_cast<int>(i) + 1, m_rules.targets[i]);
    checkPlacedColours();
    if (m_rules.bossType != 0) checkBoss();
}

void GoalCheck::checkGoal(int slot, const LevelInfo::TargetInfo& goal) {
    const int count = goal.taskCount;
    // For a colour goal the task type is itself the colour number, so it is looked up in m_dealt
    // directly; taskCount plays no part.
    if (isColourTask(goal.taskType)) {
        if (!m_dealt.count(goal.taskType))
            fault(slotName(slot), "asks for " + colourName(goal.taskType) + ", which the level may not deal (list it in \"Fruits\")");
        return;
    }
    switch (goal.taskType) {
        case TASK_LAYER_BG: {
            const int layered = m_cells.countBackground(MAP_LAYER_BG_1, MAP_LAYER_BG_3);
            if (layered < count)
                fault(slotName(slot), "asks for " + std::to_string(count) + " layered backgrounds; the map holds " +
                                          std::to_string(layered));
            break;
        }
        case TASK_COLLECT:
            checkCollectibles(slot, count);
            break;
        case TASK_COATED: {
            const int coated = m_cells.countBarrier(MAP_COATED_1, MAP_COATED_6);
            if (coated < count)
                fault(slotName(slot), "asks for " + std::to_string(count) + " coated pieces; the map holds " +
                                          std::to_string(coated));
            break;
        }
        case TASK_BAR_COL_FIX:
        case TASK_BAR_COL_NOFIX:
            if (goal.subType < 1 || goal.subType > 6) {
                fault(slotName(slot), "a colour-blocker goal without its colour (taskSubType 1 to 6)");
            } else if (!m_dealt.count(goal.subType)) {
                fault(slotName(slot), "colour blockers of " + colourName(goal.subType) +
                                          ", which the level may not deal: nothing could remove them");
            }
            break;
        default:
            break;  // blockers come from the map or drop in as drop aims
    }
}

// Collectibles already on the map are checked cell by cell, and the columns where new ones could
// enter are checked only if the map holds too few.
void GoalCheck::checkCollectibles(int slot, int count) {
    int placed = 0;
    for (int row = 0; row < LevelMap::kRows; ++row) {
        for (int col = 0; col < LevelMap::kCols; ++col) {
            const int content = m_cells.barrier(row, col);
            if (content < MAP_COLLECT_1 || content > MAP_COLLECT_4 || !m_cells.inShape(row, col)) continue;
            ++placed;
            if (!m_cells.fallsToLowestRow(row, col))
                fault(LevelMap::cellName(row, col), "a collectible whose column does not reach the lowest row");
        }
    }
    // With a goal of 3 and 3 placed, no more need to drop in and the spawn columns do not matter;
    // with 2 placed, they do.
    if (placed >= count) return;
    // The rest drop in through the columns new pieces enter: each must lead them out.
    for (int col = 0; col < LevelMap::kCols; ++col) {
        if (m_cells.isSpawnColumn(col) && !m_cells.fallsToLowestRow(m_cells.maxRow(), col))
            fault(slotName(slot), "collectibles drop into column " + std::to_string(col) +
                                      ", which does not reach the lowest row");
    }
}

// Colour blockers and coated pieces are freed only by matches of their own colour.
void GoalCheck::checkPlacedColours() {
    for (int row = 0; row < LevelMap::kRows; ++row) {
        for (int col = 0; col < LevelMap::kCols; ++col) {
            const int content = m_cells.barrier(row, col);
            const bool coated = content >= MAP_COATED_1 && content <= MAP_COATED_6;
            // Both calls give a colour number to look up in m_dealt; 0 marks content that needs no
            // colour and is skipped.
            const int colour = coated ? SwapItem::switchMapToSwapType(content) : Obstacle::reclassifyOf(content);
            if (colour != 0 && !m_dealt.count(colour))
                fault(LevelMap::cellName(row, col), "MapType " + std::to_string(content) + " needs " +
                                                        colourName(colour) + ", which the level may not deal");
        }
    }
}

void GoalCheck::checkBoss() {
    if (m_rules.bossLife < 1) fault("boss", "no life points");
    const std::string file = GamePlayLayer::bossAnimationFile(m_rules.bossType);
    const engine::ArmatureReadResult read = engine::readArmatureFile(file);
    // Without an armature there is nothing to look the animations up in, so the read error is the
    // last boss fault reported.
    if (!read.armature) {
        fault("boss", "animation file \"" + file + "\": " + read.error);
        return;
    }
    for (const char* animation : {GamePlayLayer::kBossWaiting, GamePlayLayer::kBossHit})
        if (!read.armature->animation(animation))
            fault("boss", "animation file \"" + file + "\" has no animation \"" + animation + "\"");
}
