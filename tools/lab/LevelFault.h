#pragma once

#include <string>
#include <vector>

// One reason a level cannot ship: the level, the cell or key it is about, and what is wrong.
// Printed as one line: "level 7: cell (2,3): ...".
struct LevelFault {
    int level = 0;
    std::string where;
    std::string what;

    [[nodiscard]] std::string line() const {
        return "level " + std::to_string(level) + ": " + (where.empty() ? "" : where + ": ") + what;
    }
};

using LevelFaults = std::vector<LevelFault>;
