#pragma once

#include "LevelFault.h"
#include "LevelMap.h"
#include "engine/TiledMap.h"

// Checks one level map as the board reads it: the 8 x 9 grid of 91-unit tiles with the cell
// tile set, its three layers, a shape of at least one cell, tile ids each layer may hold,
// fixed contents inside the shape, and every cell of the shape refillable.
class MapCheck {
public:
    static constexpr int kTileSize = 91;

    MapCheck(int level, const engine::TiledMap& map, LevelFaults& faults)
        : m_level(level), m_map(map), m_cells(map), m_faults(faults) {}

    void run();
    [[nodiscard]] const LevelMap& cells() const { return m_cells; }

    // Which MapTypes a layer may hold (0, no tile, always may).
    [[nodiscard]] static bool allowedInBorder(int mapType) { return mapType == 19 || mapType == 20; }
    [[nodiscard]] static bool allowedInBackground(int mapType) { return mapType >= 19 && mapType <= 23; }
    [[nodiscard]] static bool allowedInBarrier(int mapType) {
        return (mapType >= 1 && mapType <= 18) || (mapType >= 25 && mapType <= 47);
    }

private:
    [[nodiscard]] bool checkGrid();
    void checkTiles();
    void checkRefill();
    void fault(int row, int col, const std::string& what);

    int m_level;
    const engine::TiledMap& m_map;
    LevelMap m_cells;
    LevelFaults& m_faults;
};
