/*
 * Owns a map's layers and tile sets and finds layers by name and tile sets by GID. The
 * constructor's sort is what lets the GID search stop early.
 */
#include "engine/TiledMap.h"

#include <algorithm>
#include <utility>

namespace engine {

TiledMap::TiledMap(int width, int height, int tileWidth, int tileHeight,
                   std::vector<TileLayer> layers, std::vector<TileSet> tileSets)
    : m_width(width),
      m_height(height),
      m_tileWidth(tileWidth),
      m_tileHeight(tileHeight),
      m_layers(std::move(layers)),
      m_tileSets(std::move(tileSets)) {
    std::stable_sort(m_tileSets.begin(), m_tileSets.end(),
                     [](const TileSet& a, const TileSet& b) { return a.firstGid < b.firstGid; });
}

const TileLayer* TiledMap::layer(std::string_view name) const {
    for (const TileLayer& candidate : m_layers) {
        if (candidate.name() == name) return &candidate;
    }
    return nullptr;
}

const TileSet* TiledMap::tileSetFor(std::uint32_t gid) const {
    // Flag bits are cleared first, since they would inflate the number. With sets starting at 1
    // and 101, GID 150 passes both and returns the second; GID 0 is an empty cell.
    gid &= ~kTileFlagBits;
    if (gid == 0) return nullptr;
    const TileSet* found = nullptr;
    for (const TileSet& set : m_tileSets) {
        if (set.firstGid > gid) break;
        found = &set;
    }
    return found;
}

}  // namespace engine
