#pragma once

#include <string>

namespace engine {
class TiledMap;
}

// What makes a Tiled map a level map the board can play (docs/levels.md, "Level maps"): 8
// cells wide and 9 high; a "Border" layer of that size with at least one cell inside the
// shape; "MapBg" and "Barrier", when present, of that size too; and in "MapBg" and "Barrier"
// only the MapTypes that layer may hold ("Border" takes any tile).
class LevelMapCheck final {
public:
    // Empty when `map` can be played; otherwise its first fault, naming the layer and, for a
    // tile, the cell (row and column as the board counts them) and the tile id.
    [[nodiscard]] static std::string check(const engine::TiledMap& map);
};
