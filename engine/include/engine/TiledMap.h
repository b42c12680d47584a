#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/TileLayer.h"
#include "engine/TileSet.h"

namespace engine {

// An orthogonal map as the Tiled editor saves it: its size, tile size, tile sets and tile
// layers (layers inside group layers included, in file order). Object groups, image layers
// and properties are not kept.
class TiledMap {
public:
    TiledMap(int width, int height, int tileWidth, int tileHeight, std::vector<TileLayer> layers,
             std::vector<TileSet> tileSets);

    [[nodiscard]] int width() const { return m_width; }
    [[nodiscard]] int height() const { return m_height; }
    [[nodiscard]] int tileWidth() const { return m_tileWidth; }
    [[nodiscard]] int tileHeight() const { return m_tileHeight; }

    // The first tile layer with that name, or null. Valid while the map lives.
    [[nodiscard]] const TileLayer* layer(std::string_view name) const;
    [[nodiscard]] const std::vector<TileLayer>& layers() const { return m_layers; }

    // Tile sets ordered by firstGid.
    [[nodiscard]] const std::vector<TileSet>& tileSets() const { return m_tileSets; }
    // The set that `gid` (flags ignored) belongs to: the largest firstGid not above it; null
    // for 0 or a GID below every set.
    [[nodiscard]] const TileSet* tileSetFor(std::uint32_t gid) const;

private:
    int m_width;
    int m_height;
    int m_tileWidth;
    int m_tileHeight;
    std::vector<TileLayer> m_layers;
    std::vector<TileSet> m_tileSets;
};

struct MapReadResult {
    std::unique_ptr<TiledMap> map;  // null when reading failed
    std::string error;              // why, naming the layer or line; empty on success
};

// Limits that keep a damaged file from claiming absurd sizes.
inline constexpr int kMaxMapSide = 4096;
inline constexpr std::int64_t kMaxLayerTiles = std::int64_t{1} << 22;

// Reads TMX text. Layer data may be CSV, base64 (plain, zlib or gzip) or the old per-tile
// XML form. External tile sets are read from `baseDir` (the map's folder; skipped with a log
// line when missing, since GIDs do not depend on them). Refused with an error text:
// non-orthogonal and infinite maps, zstd data, damaged or wrongly sized layer data.
[[nodiscard]] MapReadResult readTiledMap(std::string_view xml, const std::string& baseDir = {});

// Finds `name` through FileUtils and reads it with its own folder as baseDir. Errors:
// "file not found: NAME", or "NAME: <reason>".
[[nodiscard]] MapReadResult readTiledMapFile(std::string_view name);

}  // namespace engine
