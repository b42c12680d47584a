/*
 * Checks a level's map in stages, each relying on the one before. The grid check covers sizes,
 * tile set and layers; only when it passes are the cells examined, first for an empty shape, then
 * for tile ids and for refilling. Faults are appended to the caller's list.
 */
#include "MapCheck.h"

#include <string>

namespace {

constexpr const char* kLayers[] = {"Border", "MapBg", "Barrier"};

}  // namespace

void MapCheck::fault(int row, int col, const std::string& what) {
    m_faults.push_back({m_level, LevelMap::cellName(row, col), what});
}

void MapCheck::run() {
    // LevelMap reads a missing layer as 0 and cuts off an oversized one, so cell results from a
    // bad grid would mislead.
    if (!checkGrid()) return;
    if (m_cells.cellCount() == 0) {
        m_faults.push_back({m_level, "layer \"Border\"", "no cell inside the board shape"});
        return;
    }
    checkTiles();
    checkRefill();
}

bool MapCheck::checkGrid() {
    bool sound = true;
    // Records the fault and goes on, so one run reports all the grid problems together.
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
    // Only the first tile set is looked at, and the empty() test must come first because front()
    // needs an element. The name may stand anywhere in the source path.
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
    for (int row = 0; row < LevelMap::kRows; ++row) {
        for (int col = 0; col < LevelMap::kCols; ++col) {
            const bool inside = m_cells.inShape(row, col);
            const int border = m_cells.border(row, col);
            const int background = m_cells.background(row, col);
            const int barrier = m_cells.barrier(row, col);
            // A wrong Border tile such as 21 still counts as part of the shape, because inShape()
            // asks only for a non-zero value.
            if (border != 0 && !allowedInBorder(border))
                fault(row, col, "Border tile " + std::to_string(border) + " (the shape uses 19 or 20)");
            if (background != 0 && !allowedInBackground(background))
                fault(row, col, "MapBg tile " + std::to_string(background) + " is no cell background (19 to 23)");
            // Ids 1 to 18 and 25 to 47 pass, so 24 is reported.
            if (barrier != 0 && !allowedInBarrier(barrier))
                fault(row, col, "Barrier tile " + std::to_string(barrier) + " is no piece, blocker or collectible");
            // Separate from the id tests: a Barrier tile 24 outside the shape gives two faults for
            // the one cell.
            if (!inside && barrier != 0) fault(row, col, "Barrier content outside the board shape");
            if (!inside && background != 0) fault(row, col, "MapBg background outside the board shape");
        }
    }
}

// Works on the shape alone, so Barrier contents do not affect the result. A cell is reported when
// no path up, up-left or up-right leads past the highest row.
void MapCheck::checkRefill() {
    for (int row = 0; row < LevelMap::kRows; ++row)
        for (int col = 0; col < LevelMap::kCols; ++col)
            if (m_cells.inShape(row, col) && !m_cells.isRefillable(row, col))
                fault(row, col, "nothing can refill this cell once it is empty");
}
