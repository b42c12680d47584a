/*
 * Checks a Tiled map in a fixed order and stops at the first fault: map size, then the "Border"
 * layer, then "MapBg" and "Barrier" if they exist. An empty string means no fault, and each helper
 * follows that convention, so check() can pass a helper's text straight on. A layer's size is
 * checked before its tiles, because the tile loops run over the full board without looking at the
 * layer's own bounds.
 */
#include "board/LevelMapCheck.h"

#include <cstdint>

#include "board/ItemSp.h"
#include "data/GameDefine.h"
#include "engine/TiledMap.h"

namespace {

constexpr int kRows = ItemSp::kRows;
constexpr int kCols = ItemSp::kCols;

bool isBackground(std::uint32_t id) { return id >= MAP_GRID_BG_1 && id <= MAP_LAYER_BG_3; }

// Ordinary and blank pieces, blockers, coated and encased pieces, collectibles, colour blockers.
bool isContent(std::uint32_t id) {
    // The two ranges leave a gap from 19 to 24, which shuts out the backgrounds and the unused 24.
    return (id >= MAP_BAR_NOFIX_1 && id <= MAP_ENCASED_6) || (id >= MAP_FRUIT_1 && id <= MAP_BAR_COL_FIX_6);
}

std::string sizeFault(const engine::TileLayer& layer) {
    if (layer.width() == kCols && layer.height() == kRows) return {};
    return "layer \"" + layer.name() + "\" is " + std::to_string(layer.width()) + " x " +
           std::to_string(layer.height()) + " tiles (a level map is " + std::to_string(kCols) + " x " +
           std::to_string(kRows) + ")";
}

// The first tile of `layer` that `allowed` refuses. Tiles are judged as the board reads them
// (flip flags off) and named as stored.
template <typename Allowed>
std::string tileFault(const engine::TileLayer& layer, Allowed allowed) {
    // Board rows count upwards and layer rows downwards: board row 8 is layer row 0, and board row
    // 0 is layer row 8.
    for (int row = kRows - 1; row >= 0; --row)
        for (int col = 0; col < kCols; ++col) {
            const std::uint32_t id = layer.rawGidAt(col, kRows - 1 - row);
            const std::uint32_t mapType = id & ~engine::kTileFlagBits;
            // Zero is an empty tile and is accepted in either layer.
            if (mapType != 0 && !allowed(mapType))
                return "layer \"" + layer.name() + "\": tile " + std::to_string(id) + " at cell (" +
                       std::to_string(row) + "," + std::to_string(col) + ") is no MapType of this layer";
        }
    return {};
}

bool hasCell(const engine::TileLayer& layer) {
    for (int y = 0; y < kRows; ++y)
        for (int x = 0; x < kCols; ++x)
            if (layer.gidAt(x, y) != 0) return true;
    return false;
}

}  // namespace

std::string LevelMapCheck::check(const engine::TiledMap& map) {
    if (map.width() != kCols || map.height() != kRows)
        return "the map is " + std::to_string(map.width()) + " x " + std::to_string(map.height()) +
               " tiles (a level map is " + std::to_string(kCols) + " x " + std::to_string(kRows) + ")";
    const engine::TileLayer* border = map.layer("Border");
    if (!border) return "no layer \"Border\"";
    if (std::string fault = sizeFault(*border); !fault.empty()) return fault;
    // Without a marked cell the board would have no shape at all.
    if (!hasCell(*border)) return "layer \"Border\" marks no cell";
    const engine::TileLayer* background = map.layer("MapBg");
    if (background) {
        if (std::string fault = sizeFault(*background); !fault.empty()) return fault;
        if (std::string fault = tileFault(*background, isBackground); !fault.empty()) return fault;
    }
    const engine::TileLayer* content = map.layer("Barrier");
    if (content) {
        if (std::string fault = sizeFault(*content); !fault.empty()) return fault;
        if (std::string fault = tileFault(*content, isContent); !fault.empty()) return fault;
    }
    return {};
}
