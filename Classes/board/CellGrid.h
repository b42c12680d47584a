#pragma once

#include <array>
#include <bitset>
#include <cstdint>
#include <optional>
#include <utility>

// A board cell as (row, column): row 0 is the bottom row, column 0 the left column.
using CellPos = std::pair<int, int>;

// What the rules of matching see of the 9 x 8 board, as plain data: per cell the colour of
// its piece (a SwapType, 0 for none), whether a piece is there at all and whether it can be
// swapped. The board fills one from its pieces; the rules below need no nodes and no director.
class CellGrid {
public:
    static constexpr int kRows = 9;
    static constexpr int kCols = 8;
    static constexpr int kCellCount = kRows * kCols;
    // The four neighbours of a cell as (row, column) steps: above, below, left, right.
    static constexpr int kNeighbours[4][2] = {{1, 0}, {-1, 0}, {0, -1}, {0, 1}};

    struct Cell {
        std::int8_t colour = 0;
        bool occupied = false;
        bool swappable = false;
        bool ordinary = false;  // an ordinary piece (item class 1): only these start a move
    };

    // A move: the cell of the piece to move and the cell it is exchanged with.
    using Move = std::pair<CellPos, CellPos>;

    [[nodiscard]] static constexpr bool isOnBoard(int row, int col) {
        return row >= 0 && row < kRows && col >= 0 && col < kCols;
    }
    [[nodiscard]] static constexpr int cellIndex(int row, int col) { return row * kCols + col; }

    // The cell (row, col), which must be on the board.
    [[nodiscard]] Cell& at(int row, int col) { return m_cells[static_cast<std::size_t>(cellIndex(row, col))]; }
    [[nodiscard]] const Cell& at(int row, int col) const {
        return m_cells[static_cast<std::size_t>(cellIndex(row, col))];
    }
    [[nodiscard]] Cell& at(int index) { return m_cells[static_cast<std::size_t>(index)]; }

    // The length of the run of one colour through a cell along its row or its column; 0 for
    // a cell without colour.
    [[nodiscard]] int runLength(int row, int col, bool alongRow) const;

    // The first move of the move search: ordinary swappable pieces in cell order (row by row
    // from the bottom), each tried against the sixteen patterns in their order. A pattern
    // places two occupied cells of the piece's colour and a swappable target cell relative to
    // the piece; moving the piece there makes a line of three. nullopt when no move exists.
    [[nodiscard]] std::optional<Move> findMove() const;

    // ---- what a match earns by its shape
    // The flood set of a match (cells of one colour joined side by side) makes at most two
    // lines: its longest column and its longest row (the first of equal ones), each a line
    // from three cells up.
    struct LongestLines {
        int column = 0, columnCells = 0;  // the column and its flood cells
        int row = 0, rowCells = 0;
    };
    [[nodiscard]] static LongestLines longestLines(const std::bitset<kCellCount>& flood);

    // One step of what the lines earn, in the order the board takes them: marking a line's
    // pieces for removal, or an overlay (a ComboMode) at a swapped piece on the lines, else at
    // `fallback`.
    struct ShapeStep {
        enum class Kind { MarkVertical, MarkHorizontal, Overlay } kind = Kind::MarkVertical;
        int mode = 0;
        enum class At { VerticalEnd, HorizontalEnd, Crossing } fallback = At::VerticalEnd;
        bool operator==(const ShapeStep&) const = default;
    };
    struct ShapePlan {
        std::array<ShapeStep, 5> steps{};
        int count = 0;
    };
    // `vertical` and `horizontal`: the cells of the column and row lines (0 for none). Five in
    // a line earn a colour overlay, a crossing a row-and-column one, four a row or column one.
    [[nodiscard]] static ShapePlan shapeSteps(int vertical, int horizontal);

private:
    std::array<Cell, kCellCount> m_cells{};
};
