/*
 * Opens the level once per seed, copies the live board into a CellGrid of colours and flags, and
 * searches that grid for standing lines and for a move. The grid answers the searches, while the
 * board itself is still asked for MapTypes, which the grid does not carry. Faults of the single
 * seeds are gathered and merged before they reach the caller's list.
 */
#include "StartCheck.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "LevelMap.h"
#include "board/GameLogicLayer.h"
#include "board/SwapItem.h"
#include "driver/BoardDriver.h"

CellGrid StartCheck::gridOf(const GameLogicLayer& board) {
    CellGrid grid;
    for (int row = 0; row < CellGrid::kRows; ++row) {
        for (int col = 0; col < CellGrid::kCols; ++col) {
            const ItemSp* piece = board.pieceAt(row, col);
            CellGrid::Cell& cell = grid.at(row, col);
            const bool swapItem = piece && piece->getItemType() == ItemSp::kItemClassSwap;
            cell.occupied = piece != nullptr;
            // The class test is what makes the cast valid. An empty cell, or a piece of another
            // class, gets colour 0.
            cell.colour = swapItem ? static_cast<std::int8_t>(static_cast<const SwapItem*>(piece)->getSwapType())
                                   : std::int8_t{0};
            cell.swappable = piece && piece->canSwitch();
            cell.ordinary = swapItem;
        }
    }
    return grid;
}

// The fill keeps out the colours of plain pairs only (a coated or encased neighbour counts
// by its own MapType), so a line through such a piece is the fill's doing, not the map's.
bool StartCheck::touchesCoatOrCase(const GameLogicLayer& board, const CellGrid& grid, int row, int col, bool alongRow) {
    // Walks the run of equal colour through the cell: sign -1 goes back from its neighbour, 0
    // looks at the cell itself, 1 goes forward. From column 4 along a row that is 3, 2, ... then
    // 4, then 5, 6, ... One coated or encased piece anywhere in the run is enough.
    const int colour = grid.at(row, col).colour;
    const int dr = alongRow ? 0 : 1;
    const int dc = alongRow ? 1 : 0;
    for (const int sign : {-1, 0, 1}) {
        for (int r = row + sign * dr, c = col + sign * dc; CellGrid::isOnBoard(r, c) && grid.at(r, c).colour == colour;
             r += sign * dr, c += sign * dc) {
            const ItemSp* piece = board.pieceAt(r, c);
            const int mapType = piece ? piece->getMapType() : 0;
            if (mapType >= MAP_COATED_1 && mapType <= MAP_ENCASED_6) return true;
            // With sign 0 the step is zero, so without this the loop would stay on the same cell
            // for ever.
            if (sign == 0) break;
        }
    }
    return false;
}

void StartCheck::run() {
    std::vector<std::pair<LevelFault, std::vector<std::uint32_t>>> found;  // each fault with its seeds
    for (const std::uint32_t seed : kSeeds) {
        for (const LevelFault& fault : checkSeed(seed)) {
            // Faults are matched by text alone. Lines at different cells with seeds 1 and 3 become
            // one fault that keeps the cell of seed 1 and ends in "at the start (seeds 1, 3)".
            auto same = std::find_if(found.begin(), found.end(), [&](const auto& f) { return f.first.what == fault.what; });
            if (same == found.end()) same = found.insert(found.end(), {fault, {}});
            same->second.push_back(seed);
        }
    }
    for (auto& [fault, seeds] : found) {
        std::string list;
        for (const std::uint32_t seed : seeds) list += (list.empty() ? "" : ", ") + std::to_string(seed);
        fault.what += std::string(" at the start (seed") + (seeds.size() > 1 ? "s " : " ") + list + ")";
        m_faults.push_back(fault);
    }
}

LevelFaults StartCheck::checkSeed(std::uint32_t seed) const {
    BoardDriver driver;
    if (!driver.startLevel(m_level, seed, false) || !driver.board()) return {{m_level, "board", "the level does not open"}};
    const CellGrid grid = gridOf(*driver.board());
    const GameLogicLayer& board = *driver.board();
    for (int row = 0; row < CellGrid::kRows; ++row) {
        // The first line found ends the check, so a seed gives at most one fault, and a move is
        // searched for only on a board that passed this scan.
        for (int col = 0; col < CellGrid::kCols; ++col) {
            for (const bool alongRow : {true, false}) {
                if (grid.runLength(row, col, alongRow) < 3 || touchesCoatOrCase(board, grid, row, col, alongRow))
                    continue;
                return {{m_level, LevelMap::cellName(row, col), "a line of three stands"}};
            }
        }
    }
    if (!grid.findMove()) return {{m_level, "board", "no possible move"}};
    return {};
}
