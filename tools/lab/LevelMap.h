#pragma once

#include <array>
#include <string>
#include <utility>
#include <vector>

#include "engine/TiledMap.h"

// One level map as the board reads it: the three layers as 9 rows by 8 columns of MapType
// values (row 0 at the bottom), and what the board's gravity makes of the shape: where new
// pieces enter, which cells can be refilled, which fall straight to the lowest row.
class LevelMap {
public:
    static constexpr int kRows = 9;
    static constexpr int kCols = 8;
    using Layer = std::array<int, kRows * kCols>;

    LevelMap() = default;
    // The layers of `map`; a missing layer reads as all 0 (the caller checks for it).
    explicit LevelMap(const engine::TiledMap& map);
    // From three grids written top row first (tests, the generator's checks).
    LevelMap(const Layer& border, const Layer& background, const Layer& barrier);

    [[nodiscard]] int border(int row, int col) const { return m_border[index(row, col)]; }
    [[nodiscard]] int background(int row, int col) const { return m_background[index(row, col)]; }
    [[nodiscard]] int barrier(int row, int col) const { return m_barrier[index(row, col)]; }
    [[nodiscard]] bool inShape(int row, int col) const {
        return row >= 0 && row < kRows && col >= 0 && col < kCols && border(row, col) != 0;
    }

    [[nodiscard]] int cellCount() const;
    [[nodiscard]] int maxRow() const;  // highest row of the shape; -1 when it is empty
    [[nodiscard]] int minRow() const;  // lowest row of the shape; kRows when it is empty
    [[nodiscard]] int columnTopRow(int col) const;  // -1 for a column without cells
    // New pieces enter the columns whose top reaches the shape's highest row.
    [[nodiscard]] bool isSpawnColumn(int col) const;
    // Whether anything can ever reach the cell once it is empty: the board's own test, with
    // every cell of the shape empty (fixed contents go in time) and the outside solid.
    [[nodiscard]] bool isRefillable(int row, int col) const;
    // Whether a piece at the cell falls straight, through the shape, to the lowest row.
    [[nodiscard]] bool fallsToLowestRow(int row, int col) const;

    // The number of cells whose Barrier (or MapBg) content lies in [first, last].
    [[nodiscard]] int countBarrier(int first, int last) const;
    [[nodiscard]] int countBackground(int first, int last) const;

    // "cell (row,col)" as the lab names a cell.
    [[nodiscard]] static std::string cellName(int row, int col);
    // "(5,0)-(5,7) (4,2)": cells top row first, runs along a row joined.
    [[nodiscard]] static std::string cellList(std::vector<std::pair<int, int>> cells);
    // "cells " and the list ("cell (5,0)" for one).
    [[nodiscard]] static std::string cellsName(const std::vector<std::pair<int, int>>& cells) {
        return (cells.size() == 1 ? "cell " : "cells ") + cellList(cells);
    }

private:
    [[nodiscard]] static std::size_t index(int row, int col) { return static_cast<std::size_t>(row * kCols + col); }
    [[nodiscard]] bool canReach(int row, int col, int depth) const;

    Layer m_border{};
    Layer m_background{};
    Layer m_barrier{};
};
