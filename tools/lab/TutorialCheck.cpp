/*
 * Compares one level's map and goals with the lessons taught on it and records a fault for each
 * mismatch. A swap lesson is played out on a scratch grid: the map's fruit is copied, two cells
 * are exchanged, and the lines through both ends are gathered into one set to hold against the lit
 * cells. Booster lessons need only direct tests of cells and of the first goal.
 */
#include "TutorialCheck.h"

#include <algorithm>
#include <set>
#include <string>

#include "data/GameDefine.h"

namespace {

// The fruit the map places (MapType 25 to 30) as colours 1 to 6; 0 elsewhere.
CellGrid placedFruit(const LevelMap& cells) {
    CellGrid grid;
    for (int row = 0; row < CellGrid::kRows; ++row) {
        for (int col = 0; col < CellGrid::kCols; ++col) {
            const int content = cells.barrier(row, col);
            CellGrid::Cell& cell = grid.at(row, col);
            cell.occupied = cells.inShape(row, col);
            // Subtracting 24 turns map types 25 to 30 into 1 to 6. Everything else becomes 0,
            // which addLinesThrough skips, so cells without placed fruit cannot form a line.
            cell.colour = static_cast<std::int8_t>(content >= MAP_FRUIT_1 && content <= MAP_FRUIT_6 ? content - MAP_UNUSED_24 : 0);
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
        // Walks outward both ways until the edge or another colour. The set keeps a crossing cell
        // once, so a row of three and a column of three sharing a corner give five cells.
        for (const int sign : {-1, 1}) {
            for (int r = row + sign * dr, c = col + sign * dc;
                 CellGrid::isOnBoard(r, c) && grid.at(r, c).colour == colour; r += sign * dr, c += sign * dc)
                out.insert({r, c});
        }
    }
}

}  // namespace

void TutorialCheck::run() {
    for (const NewComerHelp::SwapLesson& lesson : NewComerHelp::swapLessons())
        if (lesson.level == m_level) checkLesson(lesson);
    checkBoosterLessons();
}

void TutorialCheck::checkLesson(const NewComerHelp::SwapLesson& lesson) {
    const CellPos from = lesson.piece;
    const CellPos to = HelpInfo::swapTargetOf(from, lesson.dir);
    // The moved piece's start is lit but is not part of the match, so four lit cells teach a match
    // of three.
    const int taught = static_cast<int>(lesson.lit.size()) - 1;
    // Does not stop at a bad cell: each one gets its own fault, and the swap below is still tried.
    for (const CellPos& cell : lesson.lit) {
        const int content = m_cells.barrier(cell.first, cell.second);
        if (!m_cells.inShape(cell.first, cell.second) || content < MAP_FRUIT_1 || content > MAP_FRUIT_6)
            fault(LevelMap::cellName(cell.first, cell.second), "the tutorial lights this cell; the map must place a fruit there");
    }
    CellGrid grid = placedFruit(m_cells);
    std::swap(grid.at(from.first, from.second), grid.at(to.first, to.second));
    std::set<CellPos> matched;
    // Both ends are searched, since the piece pushed back to the start can complete a line too.
    addLinesThrough(grid, from, matched);
    addLinesThrough(grid, to, matched);
    const std::set<CellPos> lit(lesson.lit.begin(), lesson.lit.end());
    // std::includes needs sorted ranges, which is why the lit cells are copied into a set. Being
    // inside is not enough: with five lit cells, a match of three lies within them but still
    // differs from the taught four.
    const bool inside = std::includes(lit.begin(), lit.end(), matched.begin(), matched.end());
    if (!inside || static_cast<int>(matched.size()) != taught)
        fault("tutorial", "the taught swap of " + LevelMap::cellName(from.first, from.second) +
                              " makes a match of " + std::to_string(matched.size()) + " cells" +
                              (inside ? "" : " reaching beyond the lit cells") + ", not the taught one of " +
                              std::to_string(taught));
}

void TutorialCheck::checkBoosterLessons() {
    const auto [hammerRow, hammerCol] = NewComerHelp::kHammerLessonCell;
    if (m_level == 5 && !m_cells.inShape(hammerRow, hammerCol))
        fault(LevelMap::cellName(hammerRow, hammerCol), "the hammer lesson points at this cell; keep it inside the shape");
    if (m_level == 9) {
        for (int col = 0; col < LevelMap::kCols; ++col)
            if (!m_cells.inShape(NewComerHelp::kRowLessonRow, col))
                fault(LevelMap::cellName(NewComerHelp::kRowLessonRow, col),
                      "the row booster lesson clears row " + std::to_string(NewComerHelp::kRowLessonRow) +
                          "; keep all of it inside the shape");
    }
    if (m_level == 13) {
        // The empty test comes first because front() on an empty list is undefined; a level
        // without goals thus gets the fault as well.
        const bool fruitFirst = !m_rules.targets.empty() && isColourTask(m_rules.targets.front().taskType);
        if (!fruitFirst) fault("goal 1", "the colour booster lesson needs a fruit goal first");
    }
}
