/*
 * Applies the matching rules to plain cell data. Two queries read the grid: one measures a run of
 * colour, the other searches for a possible move. The other two functions are static and work in
 * sequence on a match: longestLines reduces its flood set to a column and a row count, and
 * shapeSteps turns such counts into an ordered plan of marks and overlays.
 */
#include "board/CellGrid.h"

#include <algorithm>

#include "data/GameDefine.h"

namespace {

struct Pattern {
    int ar, ac, br, bc, mr, mc;
};

// The sixteen move patterns, relative to the piece's cell: two cells A and B of its colour
// and the target cell M it is exchanged with.
constexpr Pattern kPatterns[16] = {
    {+1, -2, +1, -1, +1, 0}, {-1, -2, -1, -1, -1, 0}, {+1, +1, +1, +2, +1, 0},
    {-1, +1, -1, +2, -1, 0}, {0, +2, 0, +3, 0, +1},   {0, -2, 0, -3, 0, -1},
    {+1, -1, +1, +1, +1, 0}, {-1, -1, -1, +1, -1, 0}, {-1, +1, -2, +1, 0, +1},
    {-1, -1, -2, -1, 0, -1}, {+1, +1, +2, +1, 0, +1}, {+1, -1, +2, -1, 0, -1},
    {-1, +1, +1, +1, 0, +1}, {-1, -1, +1, -1, 0, -1}, {-2, 0, -3, 0, -1, 0},
    {+2, 0, +3, 0, +1, 0},
};

}  // namespace

// Counts the cell itself once, then walks outwards both ways until the colour changes or the board
// ends. From the middle of three equal cells this gives 1 + 1 + 1 = 3.
int CellGrid::runLength(int row, int col, bool alongRow) const {
    const int colour = at(row, col).colour;
    if (colour == 0) return 0;
    const int dr = alongRow ? 0 : 1;
    const int dc = alongRow ? 1 : 0;
    int length = 1;
    for (int sign : {-1, 1}) {
        int r = row + sign * dr;
        int c = col + sign * dc;
        while (isOnBoard(r, c) && at(r, c).colour == colour) {
            ++length;
            r += sign * dr;
            c += sign * dc;
        }
    }
    return length;
}

std::optional<CellGrid::Move> CellGrid::findMove() const {
    for (int row = 0; row < kRows; ++row) {
        for (int col = 0; col < kCols; ++col) {
            const Cell& piece = at(row, col);
            if (!piece.ordinary || !piece.swappable || piece.colour == 0) continue;
            for (const Pattern& p : kPatterns) {
                const int ar = row + p.ar, ac = col + p.ac, br = row + p.br, bc = col + p.bc;
                const int mr = row + p.mr, mc = col + p.mc;
                if (!isOnBoard(ar, ac) || !isOnBoard(br, bc) || !isOnBoard(mr, mc)) continue;
                const Cell& a = at(ar, ac);
                const Cell& b = at(br, bc);
                // A and B stay where they are, so they need only be occupied; the target takes
                // part in the exchange and must be swappable.
                if (!a.occupied || !b.occupied || !at(mr, mc).swappable) continue;
                if (a.colour != piece.colour || b.colour != piece.colour) continue;
                return Move{{row, col}, {mr, mc}};
            }
        }
    }
    return std::nullopt;
}

CellGrid::LongestLines CellGrid::longestLines(const std::bitset<kCellCount>& flood) {
    int columnCount[kCols] = {};
    int rowCount[kRows] = {};
    // Undoes cellIndex: index 18 is column 18 % 8 = 2, row 18 / 8 = 2.
    for (int index = 0; index < kCellCount; ++index) {
        if (!flood.test(static_cast<std::size_t>(index))) continue;
        ++columnCount[index % kCols];
        ++rowCount[index / kCols];
    }
    LongestLines lines;
    lines.column = static_cast<int>(std::max_element(columnCount, columnCount + kCols) - columnCount);
    lines.row = static_cast<int>(std::max_element(rowCount, rowCount + kRows) - rowCount);
    // A count below three is reported as 0 cells, though the index is still set; an empty flood
    // gives column 0 and row 0 with 0 cells.
    lines.columnCells = columnCount[lines.column] > 2 ? columnCount[lines.column] : 0;
    lines.rowCells = rowCount[lines.row] > 2 ? rowCount[lines.row] : 0;
    return lines;
}

// The plan holds at most five steps, the size of its array: two from the first test and up to
// three from the chain after it. Lines of 5 down and 3 across reach that limit.
CellGrid::ShapePlan CellGrid::shapeSteps(int vertical, int horizontal) {
    using Kind = ShapeStep::Kind;
    using At = ShapeStep::At;
    ShapePlan plan;
    auto add = [&plan](ShapeStep step) { plan.steps[static_cast<std::size_t>(plan.count++)] = step; };
    auto markVertical = [&] { add({Kind::MarkVertical}); };
    auto markHorizontal = [&] { add({Kind::MarkHorizontal}); };
    auto overlay = [&](int mode, At fallback) { add({Kind::Overlay, mode, fallback}); };
    // Five down and a crossing (or four across) earn both their overlays.
    if (vertical >= 5) {
        markVertical();
        overlay(COMBO_COLOR, At::VerticalEnd);
    }
    // A separate chain, so it also runs after five down. The crossing test precedes the tests for
    // four, so 4 down and 3 across earn the crossing overlay, not the one for four.
    if (horizontal >= 5) {
        markHorizontal();
        overlay(COMBO_COLOR, At::HorizontalEnd);
    } else if (vertical >= 3 && horizontal >= 3) {
        markVertical();
        markHorizontal();
        overlay(COMBO_HV, At::Crossing);
    } else if (vertical == 4) {
        markVertical();
        overlay(COMBO_H, At::VerticalEnd);
    } else if (horizontal == 4) {
        markHorizontal();
        overlay(COMBO_V, At::HorizontalEnd);
    } else {
        // Reached without a crossing or a line of four, so no overlay is added here. Both marks
        // are planned even if one line has 0 cells, as with 3 down and 0 across.
        markVertical();
        markHorizontal();
    }
    return plan;
}
