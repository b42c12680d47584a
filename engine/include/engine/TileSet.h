#pragma once

#include <cstdint>
#include <string>

namespace engine {

// What a map says about one of its tile sets. GIDs from firstGid up to the next set's
// firstGid belong to this set; the local tile id is gid - firstGid.
struct TileSet {
    std::uint32_t firstGid = 0;
    std::string name;
    std::string source;  // the external .tsx as the map names it; empty for an inline set
    int tileWidth = 0;
    int tileHeight = 0;
    int tileCount = 0;  // 0 when unknown (an external set that could not be read)
    int columns = 0;
    std::string image;  // the set's picture as its file names it
};

}  // namespace engine
