#pragma once

#include <set>

#include "LevelFault.h"
#include "LevelMap.h"
#include "data/LevelInfo.h"

// Checks that a level's goals can be met on its map: fruit colours the level surely drops,
// enough coated pieces and layered backgrounds, collectibles with a way to the lowest row,
// colour blockers whose colour is dealt, a boss with life and its animation file.
class GoalCheck {
public:
    GoalCheck(int level, const LevelInfo& rules, const LevelMap& cells, LevelFaults& faults);

    void run();

    // The colours 1 to 6 (and 7, the blank piece) every board of the level deals: those the
    // catalogue lists, or all six when it asks for six.
    [[nodiscard]] static std::set<int> coloursDealt(const LevelInfo& rules);

private:
    void checkGoal(int slot, const LevelInfo::TargetInfo& goal);
    void checkCollectibles(int slot, int count);
    void checkPlacedColours();
    void checkBoss();
    void fault(const std::string& where, const std::string& what) { m_faults.push_back({m_level, where, what}); }

    int m_level;
    const LevelInfo& m_rules;
    const LevelMap& m_cells;
    LevelFaults& m_faults;
    std::set<int> m_dealt;
};
