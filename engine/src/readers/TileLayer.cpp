/*
 * Holds one layer's GIDs in row order and answers lookups by cell, with 0 for cells outside the
 * grid.
 */
#include "engine/TileLayer.h"

#include <cassert>
#include <utility>

namespace engine {

TileLayer::TileLayer(std::string name, int width, int height, std::vector<std::uint32_t> gids)
    : m_name(std::move(name)), m_width(width), m_height(height), m_gids(std::move(gids)) {
    assert(width >= 0 && height >= 0);
    // Lookups index without a further check, so the vector must hold width * height entries.
    assert(m_gids.size() == static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
}

std::uint32_t TileLayer::rawGidAt(int x, int y) const {
    if (x < 0 || y < 0 || x >= m_width || y >= m_height) return 0;
    // With width 10, cell (3, 2) is entry 2 * 10 + 3 = 23.
    return m_gids[static_cast<std::size_t>(y) * static_cast<std::size_t>(m_width) +
                  static_cast<std::size_t>(x)];
}

}  // namespace engine
