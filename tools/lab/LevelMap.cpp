/*
 * Copies a level map's three layers into grids in board order and answers questions about the
 * shape they form. Both constructors flip the rows, because their sources start at the top and the
 * grids at the bottom. The shape is the set of cells whose Border value is not 0, and the row
 * queries scan it from one end and stop at the first hit. The refill test builds on them by
 * searching upwards for a way in.
 */
#include "LevelMap.h"

#include <algorithm>

namespace {

// Cells the layer does not cover stay 0, and whatever goes beyond 9 rows or 8 columns is ignored.
// For example, x 3 in the map's top row (y 0) goes to row 8, index 8 * 8 + 3 = 67.
LevelMap::Layer readLayer(const engine::TiledMap& map, const char* name) {
    LevelMap::Layer cells{};
    const engine::TileLayer* layer = map.layer(name);
    if (!layer) return cells;
    for (int y = 0; y < LevelMap::kRows && y < layer->height(); ++y) {
        for (int x = 0; x < LevelMap::kCols && x < layer->width(); ++x) {
            const int row = LevelMap::kRows - 1 - y;  // the map's top row is the board's row 8
            cells[static_cast<std::size_t>(row * LevelMap::kCols + x)] = static_cast<int>(layer->gidAt(x, y));
        }
    }
    return cells;
}

LevelMap::Layer bottomRowFirst(const LevelMap::Layer& topRowFirst) {
    LevelMap::Layer cells{};
    for (int y = 0; y < LevelMap::kRows; ++y)
        for (int x = 0; x < LevelMap::kCols; ++x)
            cells[static_cast<std::size_t>((LevelMap::kRows - 1 - y) * LevelMap::kCols + x)] =
                topRowFirst[static_cast<std::size_t>(y * LevelMap::kCols + x)];
    return cells;
}

}  // namespace

LevelMap::LevelMap(const engine::TiledMap& map)
    : m_border(readLayer(map, "Border")), m_background(readLayer(map, "MapBg")), m_barrier(readLayer(map, "Barrier")) {}

LevelMap::LevelMap(const Layer& border, const Layer& background, const Layer& barrier)
    : m_border(bottomRowFirst(border)), m_background(bottomRowFirst(background)), m_barrier(bottomRowFirst(barrier)) {}

int LevelMap::cellCount() const {
    int count = 0;
    for (int value : m_border) count += value != 0 ? 1 : 0;
    return count;
}

int LevelMap::maxRow() const {
    for (int row = kRows - 1; row >= 0; --row)
        for (int col = 0; col < kCols; ++col)
            if (inShape(row, col)) return row;
    return -1;
}

int LevelMap::minRow() const {
    for (int row = 0; row < kRows; ++row)
        for (int col = 0; col < kCols; ++col)
            if (inShape(row, col)) return row;
    return kRows;
}

int LevelMap::columnTopRow(int col) const {
    for (int row = kRows - 1; row >= 0; --row)
        if (inShape(row, col)) return row;
    return -1;
}

// The first test is for an empty shape, where both rows are -1 and would count as equal.
bool LevelMap::isSpawnColumn(int col) const { return columnTopRow(col) >= 0 && columnTopRow(col) == maxRow(); }

// The board's reachability test (Gravity: CanDropToNode) on an empty shape: above the
// highest row new pieces come; a cell outside the shape holds a piece that never falls.
bool LevelMap::canReach(int row, int col, int depth) const {
    // Each call starts a row higher than its caller, so a search from inside the shape ends long
    // before this limit of 18; it is only a backstop.
    if (depth > kRows * 2) return false;
    for (;;) {
        // This has to come before the shape test, since cells above the highest row lie outside
        // the shape and would read as blocked.
        if (row > maxRow()) return true;
        if (col < 0 || col >= kCols) return false;
        if (!inShape(row, col)) return false;
        // The cells straight above and above to the left are searched by recursion, the one above
        // to the right by going round the loop: from (2,3) that is (3,3), (3,2), then (3,4).
        if (canReach(row + 1, col, depth + 1) || canReach(row + 1, col - 1, depth + 1)) return true;
        ++row;
        ++col;
    }
}

// Without the shape test, a cell above the highest row would count as refillable, as canReach
// answers true there.
bool LevelMap::isRefillable(int row, int col) const { return inShape(row, col) && canReach(row, col, 0); }

// A gap stops the fall: with cells at rows 5, 4 and 2 of a column and 2 as the lowest row, a piece
// at row 5 stops at 4 and the answer is false.
bool LevelMap::fallsToLowestRow(int row, int col) const {
    if (!inShape(row, col)) return false;
    while (row > minRow() && inShape(row - 1, col)) --row;
    return row == minRow();
}

int LevelMap::countBarrier(int first, int last) const {
    int count = 0;
    for (int value : m_barrier) count += value >= first && value <= last ? 1 : 0;
    return count;
}

int LevelMap::countBackground(int first, int last) const {
    int count = 0;
    for (int value : m_background) count += value >= first && value <= last ? 1 : 0;
    return count;
}

std::string LevelMap::cellName(int row, int col) { return "cell (" + std::to_string(row) + "," + std::to_string(col) + ")"; }

std::string LevelMap::cellList(std::vector<std::pair<int, int>> cells) {
    // This order puts neighbours along a row next to each other, which the search for runs below
    // depends on.
    std::sort(cells.begin(), cells.end(), [](const auto& a, const auto& b) {
        return a.first != b.first ? a.first > b.first : a.second < b.second;
    });
    auto name = [](const std::pair<int, int>& cell) {
        return "(" + std::to_string(cell.first) + "," + std::to_string(cell.second) + ")";
    };
    std::string text;
    // i is the first cell of a run and end its last. (5,0), (5,1), (5,2), (4,2) gives
    // "(5,0)-(5,2)", then i jumps to 3 and " (4,2)" follows. A cell listed twice breaks the run,
    // because its column is not one further on.
    for (std::size_t i = 0; i < cells.size();) {
        std::size_t end = i;
        while (end + 1 < cells.size() && cells[end + 1].first == cells[i].first &&
               cells[end + 1].second == cells[end].second + 1)
            ++end;
        text += (text.empty() ? "" : " ") + name(cells[i]) + (end > i ? "-" + name(cells[end]) : "");
        i = end + 1;
    }
    return text;
}
