/*
 * Goes from the map as a whole down to single cells and appends what it finds to the caller's
 * fault list. The grid check runs first and decides whether the cell checks run at all; after it,
 * a board shape without a cell also ends the run. Cell contents are read through the LevelMap
 * view, while sizes, tile sets and layers are asked of the map itself. Row numbers grow upwards,
 * so row + 1 is the cell above.
 */
#include "MapCheck.h"

#include <set>
#include <string>
#include <vector>

namespace {

constexpr const char* kLayers[] = {"Border", "MapBg", "Barrier"};

}  // namespace

void MapCheck::fault(int row, int col, const std::string& what) {
    m_faults.push_back({m_level, LevelMap::cellName(row, col), what});
}

void MapCheck::run() {
    // The checks below walk a fixed 8 x 9 grid, so a map of another size or with a layer missing
    // gets its grid faults and nothing more.
    if (!checkGrid()) return;
    if (m_cells.cellCount() == 0) {
        m_faults.push_back({m_level, "layer \"Border\"", "no cell inside the board shape"});
        return;
    }
    checkTiles();
    checkRefill();
}

bool MapCheck::checkGrid() {
    // A failure clears the flag and the checks go on, so one run can name several grid faults.
    bool sound = true;
    auto fail = [&](const std::string& where, const std::string& what) {
        m_faults.push_back({m_level, where, what});
        sound = false;
    };
    if (m_map.width() != LevelMap::kCols || m_map.height() != LevelMap::kRows)
        fail("map", std::to_string(m_map.width()) + " x " + std::to_string(m_map.height()) + " tiles, not 8 x 9");
    if (m_map.tileWidth() != kTileSize || m_map.tileHeight() != kTileSize)
        fail("map", "tiles of " + std::to_string(m_map.tileWidth()) + " x " + std::to_string(m_map.tileHeight()) +
                        ", not 91 x 91");
    const auto& sets = m_map.tileSets();
    // The empty test has to come first, since front() needs at least one tile set. The name is
    // searched for anywhere in the source, so a path in front of cells.tsx is accepted.
    if (sets.empty() || sets.front().firstGid != 1 || sets.front().source.find("cells.tsx") == std::string::npos)
        fail("map", "does not use the cell tile set cells.tsx from tile id 1");
    for (const char* name : kLayers) {
        const engine::TileLayer* layer = m_map.layer(name);
        if (!layer) {
            fail(std::string("layer \"") + name + "\"", "missing");
        } else if (layer->width() != LevelMap::kCols || layer->height() != LevelMap::kRows) {
            fail(std::string("layer \"") + name + "\"", "not 8 x 9 tiles");
        }
    }
    return sound;
}

void MapCheck::checkTiles() {
    std::vector<std::pair<int, int>> barrierOutside;
    std::vector<std::pair<int, int>> backgroundOutside;
    for (int row = 0; row < LevelMap::kRows; ++row) {
        for (int col = 0; col < LevelMap::kCols; ++col) {
            const bool inside = m_cells.inShape(row, col);
            const int border = m_cells.border(row, col);
            const int background = m_cells.background(row, col);
            const int barrier = m_cells.barrier(row, col);
            if (border != 0 && !allowedInBorder(border))
                fault(row, col, "Border tile " + std::to_string(border) + " (the shape uses 19 or 20)");
            if (background != 0 && !allowedInBackground(background))
                fault(row, col, "MapBg tile " + std::to_string(background) + " is no cell background (19 to 23)");
            if (barrier != 0 && !allowedInBarrier(barrier))
                fault(row, col, "Barrier tile " + std::to_string(barrier) + " is no piece, blocker or collectible");
            // Independent of the id tests above: Barrier tile 24 outside the shape gets its own
            // fault, being in neither 1 to 18 nor 25 to 47, and its cell also joins this list.
            if (!inside && barrier != 0) barrierOutside.emplace_back(row, col);
            if (!inside && background != 0) backgroundOutside.emplace_back(row, col);
        }
    }
    // One line per kind: a shape cut by mistake names its cells once.
    if (!barrierOutside.empty())
        m_faults.push_back({m_level, LevelMap::cellsName(barrierOutside), "Barrier content outside the board shape"});
    if (!backgroundOutside.empty())
        m_faults.push_back({m_level, LevelMap::cellsName(backgroundOutside), "MapBg background outside the board shape"});
}

// Cells nothing can refill come in groups cut off by one gap or wall in the shape: each group
// is one fault, naming the cells outside the shape right above it.
void MapCheck::checkRefill() {
    std::set<std::pair<int, int>> cut;
    for (int row = 0; row < LevelMap::kRows; ++row)
        for (int col = 0; col < LevelMap::kCols; ++col)
            if (m_cells.inShape(row, col) && !m_cells.isRefillable(row, col)) cut.insert({row, col});
    while (!cut.empty()) {
        std::vector<std::pair<int, int>> group = {*cut.begin()};
        cut.erase(cut.begin());
        // The group is its own work queue: cells appended here are visited later by the same loop.
        // It goes by index and copies the cell out because push_back may move the vector's
        // storage. erase returns 1 only for a cell still in the set, so no cell joins twice and
        // the outer loop ends.
        for (std::size_t i = 0; i < group.size(); ++i) {
            const auto [row, col] = group[i];
            for (const auto& next : {std::pair{row + 1, col}, std::pair{row - 1, col}, std::pair{row, col + 1},
                                     std::pair{row, col - 1}})
                if (cut.erase(next)) group.push_back(next);
        }
        std::set<std::pair<int, int>> gap;
        // Looks only straight up. With cut cells (2,3) and (2,4) and only (3,3) outside the shape,
        // the gap is (3,3); a cell of the top row has nothing above it to test.
        for (const auto& [row, col] : group)
            if (row + 1 < LevelMap::kRows && !m_cells.inShape(row + 1, col)) gap.insert({row + 1, col});
        const std::string count = std::to_string(group.size());
        std::string what = group.size() == 1 ? "nothing can refill this cell once it is empty"
                                              : "nothing can refill these " + count + " cells once they are empty";
        if (!gap.empty())
            what += ": the gap in the shape at " + LevelMap::cellList({gap.begin(), gap.end()}) +
                    " above lets no piece through";
        m_faults.push_back({m_level, LevelMap::cellsName(group), what});
    }
}
