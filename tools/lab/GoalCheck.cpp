#include "GoalCheck.h"

#include <cstdio>
#include <string>

#include "engine/ArmatureData.h"

namespace {


std::string slotName(int slot) { return "goal " + std::to_string(slot); }
std::string colourName(int colour) { return "colour " + std::to_string(colour); }

}  // namespace

GoalCheck::GoalCheck(int level, const LevelInfo& rules, const LevelMap& cells, LevelFaults& faults)
    : m_level(level), m_rules(rules), m_cells(cells), m_faults(faults), m_dealt(coloursDealt(rules)) {}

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
    switch (goal.taskType) {
        case 1: case 2: case 3: case 4: case 5: case 6:
            if (!m_dealt.count(goal.taskType))
                fault(slotName(slot), "asks for " + colourName(goal.taskType) + ", which the level may not deal (list it in \"Fruits\")");
            break;
        case 8: {
            const int layered = m_cells.countBackground(21, 23);
            if (layered < count)
                fault(slotName(slot), "asks for " + std::to_string(count) + " layered backgrounds; the map holds " +
                                          std::to_string(layered));
            break;
        }
        case 9:
            checkCollectibles(slot, count);
            break;
        case 11: {
            const int coated = m_cells.countBarrier(7, 12);
            if (coated < count)
                fault(slotName(slot), "asks for " + std::to_string(count) + " coated pieces; the map holds " +
                                          std::to_string(coated));
            break;
        }
        case 14: case 15:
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

void GoalCheck::checkCollectibles(int slot, int count) {
    int placed = 0;
    for (int row = 0; row < LevelMap::kRows; ++row) {
        for (int col = 0; col < LevelMap::kCols; ++col) {
            const int content = m_cells.barrier(row, col);
            if (content < 32 || content > 35 || !m_cells.inShape(row, col)) continue;
            ++placed;
            if (!m_cells.fallsToLowestRow(row, col))
                fault(LevelMap::cellName(row, col), "a collectible whose column does not reach the lowest row");
        }
    }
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
            int colour = 0;
            if (content >= 36 && content <= 41) colour = content - 35;
            if (content >= 42 && content <= 47) colour = content - 41;
            if (content >= 7 && content <= 12) colour = content - 6;
            if (colour != 0 && !m_dealt.count(colour))
                fault(LevelMap::cellName(row, col), "MapType " + std::to_string(content) + " needs " +
                                                        colourName(colour) + ", which the level may not deal");
        }
    }
}

void GoalCheck::checkBoss() {
    if (m_rules.bossLife < 1) fault("boss", "no life points");
    char file[64];
    std::snprintf(file, sizeof file, "active/boss%d/boss%d.csb", m_rules.bossType, m_rules.bossType);
    const engine::ArmatureReadResult read = engine::readArmatureFile(file);
    if (!read.armature) {
        fault("boss", std::string("animation file \"") + file + "\": " + read.error);
        return;
    }
    for (const char* animation : {"waitou", "beida"})
        if (!read.armature->animation(animation))
            fault("boss", std::string("animation file \"") + file + "\" has no animation \"" + animation + "\"");
}
