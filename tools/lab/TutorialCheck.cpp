#include "TutorialCheck.h"

#include <algorithm>
#include <set>
#include <string>

namespace {

// The fruit the map places (MapType 25 to 30) as colours 1 to 6; 0 elsewhere.
CellGrid placedFruit(const LevelMap& cells) {
    CellGrid grid;
    for (int row = 0; row < CellGrid::kRows; ++row) {
        for (int col = 0; col < CellGrid::kCols; ++col) {
            const int content = cells.barrier(row, col);
            CellGrid::Cell& cell = grid.at(row, col);
            cell.occupied = cells.inShape(row, col);
            cell.colour = static_cast<std::int8_t>(content >= 25 && content <= 30 ? content - 24 : 0);
        }
    }
    return grid;
}

// The cells of the lines of three or more through `at`.
void addLinesThrough(const CellGrid& grid, CellPos at, std::set<CellPos>& out) {
    const auto [row, col] = at;
    const int colour = grid.at(row, col).colour;
    if (colour == 0) return;
    for (const bool alongRow : {true, false}) {
        if (grid.runLength(row, col, alongRow) < 3) continue;
        const int dr = alongRow ? 0 : 1;
        const int dc = alongRow ? 1 : 0;
        out.insert(at);
        for (const int sign : {-1, 1}) {
            for (int r = row + sign * dr, c = col + sign * dc;
                 CellGrid::isOnBoard(r, c) && grid.at(r, c).colour == colour; r += sign * dr, c += sign * dc)
                out.insert({r, c});
        }
    }
}

}  // namespace

const std::vector<TutorialCheck::Lesson>& TutorialCheck::lessons() {
    static const std::vector<Lesson> table = {
        {1, {3, 3}, {2, 3}, {{2, 1}, {2, 2}, {2, 3}, {3, 3}}, 3},
        {2, {6, 2}, {5, 2}, {{5, 1}, {5, 2}, {6, 2}, {5, 3}, {5, 4}}, 4},
        {3, {6, 2}, {5, 2}, {{3, 2}, {4, 2}, {5, 2}, {6, 2}, {5, 3}, {5, 4}}, 5},
        {4, {4, 6}, {4, 5}, {{2, 5}, {3, 5}, {4, 5}, {5, 5}, {6, 5}, {4, 6}}, 5},
    };
    return table;
}

void TutorialCheck::run() {
    for (const Lesson& lesson : lessons())
        if (lesson.level == m_level) checkLesson(lesson);
    checkBoosterLessons();
}

void TutorialCheck::checkLesson(const Lesson& lesson) {
    for (const CellPos& cell : lesson.lit) {
        const int content = m_cells.barrier(cell.first, cell.second);
        if (!m_cells.inShape(cell.first, cell.second) || content < 25 || content > 30)
            fault(LevelMap::cellName(cell.first, cell.second), "the tutorial lights this cell; the map must place a fruit there");
    }
    CellGrid grid = placedFruit(m_cells);
    std::swap(grid.at(lesson.from.first, lesson.from.second), grid.at(lesson.to.first, lesson.to.second));
    std::set<CellPos> matched;
    addLinesThrough(grid, lesson.from, matched);
    addLinesThrough(grid, lesson.to, matched);
    const std::set<CellPos> lit(lesson.lit.begin(), lesson.lit.end());
    const bool inside = std::includes(lit.begin(), lit.end(), matched.begin(), matched.end());
    if (!inside || static_cast<int>(matched.size()) != lesson.matched)
        fault("tutorial", "the taught swap of " + LevelMap::cellName(lesson.from.first, lesson.from.second) +
                              " makes a match of " + std::to_string(matched.size()) + " cells" +
                              (inside ? "" : " reaching beyond the lit cells") + ", not the taught one of " +
                              std::to_string(lesson.matched));
}

void TutorialCheck::checkBoosterLessons() {
    if (m_level == 5 && !m_cells.inShape(7, 5))
        fault(LevelMap::cellName(7, 5), "the hammer lesson points at this cell; keep it inside the shape");
    if (m_level == 9) {
        for (int col = 0; col < LevelMap::kCols; ++col)
            if (!m_cells.inShape(6, col))
                fault(LevelMap::cellName(6, col), "the row booster lesson clears row 6; keep all of it inside the shape");
    }
    if (m_level == 13) {
        const bool fruitFirst = !m_rules.targets.empty() && m_rules.targets.front().taskType >= 1 &&
                                m_rules.targets.front().taskType <= 6;
        if (!fruitFirst) fault("goal 1", "the colour booster lesson needs a fruit goal first");
    }
}
