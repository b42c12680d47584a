#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// Flags that Tiled keeps in the top bits of a GID: flips and rotation of the drawn tile.
inline constexpr std::uint32_t kTileFlippedHorizontally = 0x80000000u;
inline constexpr std::uint32_t kTileFlippedVertically = 0x40000000u;
inline constexpr std::uint32_t kTileFlippedAntiDiagonally = 0x20000000u;
inline constexpr std::uint32_t kTileRotatedHexagonal120 = 0x10000000u;
inline constexpr std::uint32_t kTileFlagBits = 0xF0000000u;

// One tile layer of a map: width x height GIDs, row by row from the top row.
class TileLayer {
public:
    // `gids` holds width * height values as stored in the file, flags included.
    TileLayer(std::string name, int width, int height, std::vector<std::uint32_t> gids);

    [[nodiscard]] const std::string& name() const { return m_name; }
    [[nodiscard]] int width() const { return m_width; }
    [[nodiscard]] int height() const { return m_height; }

    // The tile at column x, row y (y = 0 is the top row, as the editor shows it) with the
    // flip and rotation flags masked off; 0 for an empty cell or a cell outside the layer.
    [[nodiscard]] std::uint32_t gidAt(int x, int y) const {
        return rawGidAt(x, y) & ~kTileFlagBits;
    }
    // The same cell as stored, flags included.
    [[nodiscard]] std::uint32_t rawGidAt(int x, int y) const;

private:
    std::string m_name;
    int m_width;
    int m_height;
    std::vector<std::uint32_t> m_gids;
};

}  // namespace engine
