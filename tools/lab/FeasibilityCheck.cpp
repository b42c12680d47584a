/*
 * Estimates the fewest moves each goal takes from average yields per move and compares that with
 * the level's limit, a time limit being converted to moves first. run() joins the goals that do
 * not fit into a single fault. Each goal is weighed alone, so goals that fit one by one pass even
 * if they compete for the same moves.
 */
#include "FeasibilityCheck.h"

#include <algorithm>
#include <string>

#include "data/GameDefine.h"
#include "shell/LevelAccount.h"

namespace {

// Rounds up, for a of 0 or more and b above 0: 41 by 20 gives 60 / 20 = 3.
int ceilDiv(int a, int b) { return (a + b - 1) / b; }

}  // namespace

int FeasibilityCheck::coloursInPlay() const {
    return std::max<int>({1, m_rules.itemNum, static_cast<int>(m_rules.requiredColours.size())});
}

int FeasibilityCheck::movesGiven() const {
    // The division rounds down: 50 seconds at 3 a move are 16 moves.
    return m_rules.type == LevelAccount::kTimeLimit ? m_rules.stepLimit / kSecondsPerMove : m_rules.stepLimit;
}

int FeasibilityCheck::movesNeeded(const LevelInfo::TargetInfo& goal, int colours, int placedCollectibles) {
    const int count = std::max(0, goal.taskCount);
    // Only about one removed piece in `colours` has the goal's colour: 60 fruit on 5 colours need
    // 300 / 20 = 15 moves.
    if (isColourTask(goal.taskType)) return ceilDiv(count * colours, kPiecesPerMove);
    // One move for each collectible, and one more for each not placed on the map: 5 wanted with 3
    // placed need 5 + 2 = 7.
    if (goal.taskType == TASK_COLLECT)
        return count + std::max(0, count - placedCollectibles) * (kMovesPerDroppedCollectible - 1);
    return ceilDiv(count, kContentsPerMove);
}

void FeasibilityCheck::run() {
    const bool timed = m_rules.type == LevelAccount::kTimeLimit;
    if (timed && m_rules.stepLimit < kMinSeconds) {
        m_faults.push_back({m_level, "key \"stepLimit\"", "a time level of " + std::to_string(m_rules.stepLimit) +
                                                              " s: give at least " + std::to_string(kMinSeconds) + " s"});
        return;
    }
    if (m_rules.type != LevelAccount::kMoveLimit && !timed) return;  // the catalogue check names the kind
    const int given = movesGiven();
    const int placed = m_cells.countBarrier(MAP_COLLECT_1, MAP_COLLECT_4);
    std::string notMet;  // the goals that do not fit, in one line
    for (std::size_t i = 0; i < m_rules.targets.size(); ++i) {
        const LevelInfo::TargetInfo& goal = m_rules.targets[i];
        const int needed = movesNeeded(goal, coloursInPlay(), placed);
        if (needed <= given) continue;
        std::string what = std::to_string(goal.taskCount);
        if (isColourTask(goal.taskType)) {
            what += " fruit of colour " + std::to_string(goal.taskType) + " on " + std::to_string(coloursInPlay()) +
                    " colours";
        } else if (goal.taskType == TASK_COLLECT) {
            what += " collectibles, " + std::to_string(placed) + " placed and the rest dropping in";
        } else {
            what += " pieces of goal kind " + std::to_string(goal.taskType);
        }
        // Only the first goal in the line carries the word "needs"; later ones follow after a
        // comma.
        notMet += (notMet.empty() ? "" : ", ") + std::string("goal ") + std::to_string(i + 1) + " (" + what + ") " +
                  (notMet.empty() ? "needs " : "") + "at least " + std::to_string(needed) + " moves";
        if (timed) notMet += " (about " + std::to_string(needed * kSecondsPerMove) + " s)";
    }
    if (notMet.empty()) return;
    m_faults.push_back({m_level, "goals", notMet + "; the level gives " + std::to_string(m_rules.stepLimit) +
                                              (timed ? " s" : m_rules.stepLimit == 1 ? " move" : " moves")});
}
