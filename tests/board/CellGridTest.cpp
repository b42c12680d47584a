// The rules of matching on plain data: runs through a cell, the move search, and what a
// match earns by its shape.
#include <gtest/gtest.h>

#include <bitset>
#include <string>
#include <vector>

#include "board/CellGrid.h"
#include "data/GameDefine.h"

namespace {

// A grid from 9 lines, top row (row 8) first, 8 characters each: '.' an empty cell, '#' a piece
// that is there but has no colour and cannot move (a blocker), 'a' to 'f' ordinary pieces of
// colour 1 to 6, 'A' to 'F' pieces of that colour that cannot be swapped (encased).
CellGrid grid(const std::vector<std::string>& lines) {
    CellGrid g;
    for (int y = 0; y < CellGrid::kRows; ++y) {
        for (int col = 0; col < CellGrid::kCols; ++col) {
            const char c = lines.at(static_cast<std::size_t>(y)).at(static_cast<std::size_t>(col));
            CellGrid::Cell& cell = g.at(CellGrid::kRows - 1 - y, col);
            cell.occupied = c != '.';
            cell.ordinary = (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
            cell.swappable = c >= 'a' && c <= 'f';
            if (c >= 'a' && c <= 'f') cell.colour = static_cast<std::int8_t>(c - 'a' + 1);
            if (c >= 'A' && c <= 'F') cell.colour = static_cast<std::int8_t>(c - 'A' + 1);
        }
    }
    return g;
}

// A board of colours 1 to 4 in a pattern with no run of three and no move.
const std::vector<std::string> kStill = {
    "abcdabcd", "cdabcdab", "abcdabcd", "cdabcdab", "abcdabcd",
    "cdabcdab", "abcdabcd", "cdabcdab", "abcdabcd",
};

std::vector<std::string> with(std::vector<std::string> lines, int row, int col, char c) {
    lines.at(static_cast<std::size_t>(CellGrid::kRows - 1 - row)).at(static_cast<std::size_t>(col)) = c;
    return lines;
}

TEST(CellGrid, RunLengthsAlongRowsAndColumnsStopAtTheEdgeAndAtOtherColours) {
    const CellGrid g = grid({
        "eeeeeeee",  // row 8: a full row
        "abcdabcd", "cdabcdab", "abcdabcd", "cdabcdab",
        "f.cdabcd",  // row 3: f beside an empty cell
        "fdabcdab", "fbcdabcd",
        "fdab#dab",  // row 0: a blocker without colour
    });
    struct Case {
        int row, col;
        bool alongRow;
        int length;
    };
    const Case cases[] = {
        {8, 0, true, 8}, {8, 7, true, 8}, {8, 3, false, 1},  // the full top row
        {0, 0, false, 4}, {3, 0, false, 4},                  // column 0 from the bottom edge
        {3, 0, true, 1},                                     // an empty cell ends a run
        {3, 1, true, 0}, {0, 4, false, 0},                   // no colour: no run
    };
    for (const Case& c : cases) {
        EXPECT_EQ(g.runLength(c.row, c.col, c.alongRow), c.length)
            << "(" << c.row << "," << c.col << ") " << (c.alongRow ? "row" : "column");
    }
}

TEST(CellGrid, NoMoveOnAStillBoard) { EXPECT_FALSE(grid(kStill).findMove()); }

TEST(CellGrid, TheFirstMoveInCellOrderIsFound) {
    // The search reports the piece that moves and the cell it goes to.
    std::vector<std::string> lines = kStill;
    lines = with(lines, 2, 0, 'e');
    lines = with(lines, 2, 1, 'e');
    lines = with(lines, 1, 2, 'e');  // moving (1,2) up to (2,2) makes e e e in row 2
    const auto move = grid(lines).findMove();
    ASSERT_TRUE(move);
    EXPECT_EQ(move->first, (CellPos{1, 2}));
    EXPECT_EQ(move->second, (CellPos{2, 2}));
}

TEST(CellGrid, AMoveNeedsAnOrdinarySwappablePieceAndASwappableTarget) {
    std::vector<std::string> base = kStill;
    base = with(base, 2, 0, 'e');
    base = with(base, 2, 1, 'e');
    struct Case {
        const char* what;
        char mover;   // at (1,2)
        char target;  // at (2,2)
        bool found;
    };
    const Case cases[] = {
        {"plain", 'e', 'c', true},
        {"the piece is encased", 'E', 'c', false},
        {"the target cannot move", 'e', 'C', false},
        {"the target is a blocker", 'e', '#', false},
        {"the target cell is empty", 'e', '.', false},
    };
    for (const Case& c : cases) {
        const auto move = grid(with(with(base, 1, 2, c.mover), 2, 2, c.target)).findMove();
        EXPECT_EQ(move.has_value(), c.found) << c.what;
    }
}

TEST(CellGrid, ThePairOfAMoveMayBeEncasedButNotEmpty) {
    std::vector<std::string> lines = with(with(kStill, 1, 2, 'e'), 2, 1, 'E');
    EXPECT_TRUE(grid(with(lines, 2, 0, 'E')).findMove()) << "encased pieces count for the line";
    EXPECT_FALSE(grid(with(lines, 2, 0, '.')).findMove());
}

// Flood sets drawn as grids: 'x' a cell of the set.
TEST(CellGridShapeTest, TheLongestColumnAndRowOfAFloodSetFromThreeCellsUp) {
    struct Case {
        const char* name;
        std::vector<std::string> lines;
        CellGrid::LongestLines expected;
    };
    const Case cases[] = {
        {"ThreeAcross", {"........", "........", "........", "........", "........", "........", "........", "........", ".xxx...."},
         {1, 0, 0, 3}},
        {"AnEllOfFourDownAndThreeAcross", {"........", "........", "........", "........", "........", "..x.....", "..x.....", "..x.....", "..xxx..."},
         {2, 4, 0, 3}},
        {"TwoOnlyIsNoLine", {"........", "........", "........", "........", "........", "........", "........", ".x......", ".xx....."},
         {1, 0, 0, 0}},
        {"EqualRowsTheLowerWins", {"........", "........", "........", "........", "........", "........", "........", "xxx.....", "xxx....."},
         {0, 0, 0, 3}},
    };
    for (const Case& c : cases) {
        std::bitset<CellGrid::kCellCount> flood;
        for (int y = 0; y < CellGrid::kRows; ++y)
            for (int col = 0; col < CellGrid::kCols; ++col)
                if (c.lines[static_cast<std::size_t>(y)][static_cast<std::size_t>(col)] == 'x')
                    flood.set(static_cast<std::size_t>(CellGrid::cellIndex(CellGrid::kRows - 1 - y, col)));
        const CellGrid::LongestLines got = CellGrid::longestLines(flood);
        if (c.expected.columnCells > 0) {
            EXPECT_EQ(got.column, c.expected.column) << c.name;
        }
        EXPECT_EQ(got.columnCells, c.expected.columnCells) << c.name;
        if (c.expected.rowCells > 0) {
            EXPECT_EQ(got.row, c.expected.row) << c.name;
        }
        EXPECT_EQ(got.rowCells, c.expected.rowCells) << c.name;
    }
}

TEST(CellGridShapeTest, EachShapeEarnsItsOverlayInTheBoardsOrder) {
    using Step = CellGrid::ShapeStep;
    const Step markV{Step::Kind::MarkVertical};
    const Step markH{Step::Kind::MarkHorizontal};
    auto overlay = [](int mode, Step::At at) { return Step{Step::Kind::Overlay, mode, at}; };
    struct Case {
        int vertical, horizontal;
        std::vector<Step> steps;
    };
    const Case cases[] = {
        {3, 0, {markV, markH}},
        {0, 3, {markV, markH}},
        {4, 0, {markV, overlay(COMBO_H, Step::At::VerticalEnd)}},
        {0, 4, {markH, overlay(COMBO_V, Step::At::HorizontalEnd)}},
        {3, 3, {markV, markH, overlay(COMBO_HV, Step::At::Crossing)}},
        {4, 3, {markV, markH, overlay(COMBO_HV, Step::At::Crossing)}},
        {5, 0, {markV, overlay(COMBO_COLOR, Step::At::VerticalEnd), markV, markH}},
        {0, 6, {markH, overlay(COMBO_COLOR, Step::At::HorizontalEnd)}},
        // Five down with a crossing earns both overlays; five both ways two colour ones.
        {5, 3, {markV, overlay(COMBO_COLOR, Step::At::VerticalEnd), markV, markH, overlay(COMBO_HV, Step::At::Crossing)}},
        {5, 5, {markV, overlay(COMBO_COLOR, Step::At::VerticalEnd), markH, overlay(COMBO_COLOR, Step::At::HorizontalEnd)}},
    };
    for (const Case& c : cases) {
        const CellGrid::ShapePlan plan = CellGrid::shapeSteps(c.vertical, c.horizontal);
        const std::vector<Step> got(plan.steps.begin(), plan.steps.begin() + plan.count);
        EXPECT_EQ(got, c.steps) << c.vertical << " down, " << c.horizontal << " across";
    }
}

}  // namespace
