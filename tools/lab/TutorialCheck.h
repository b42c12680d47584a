#pragma once

#include <vector>

#include "LevelFault.h"
#include "LevelMap.h"
#include "board/CellGrid.h"
#include "data/LevelInfo.h"
#include "scene/NewComerHelp.h"

// The levels that teach something hold what they teach: the first-play lessons of levels 1
// to 4 (placed fruit at the lit cells, the taught swap making exactly the taught match inside
// them) and the cells and goal the booster lessons of levels 5, 9 and 13 point at.
class TutorialCheck {
public:
    TutorialCheck(int level, const LevelInfo& rules, const LevelMap& cells, LevelFaults& faults)
        : m_level(level), m_rules(rules), m_cells(cells), m_faults(faults) {}

    void run();

private:
    // The lit cells are the taught match's cells and the moved piece's start.
    void checkLesson(const NewComerHelp::SwapLesson& lesson);
    void checkBoosterLessons();
    void fault(const std::string& where, const std::string& what) { m_faults.push_back({m_level, where, what}); }

    int m_level;
    const LevelInfo& m_rules;
    const LevelMap& m_cells;
    LevelFaults& m_faults;
};
