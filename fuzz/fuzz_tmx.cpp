// Any bytes given to the Tiled map reader: no crash, no leak, an error text on failure and a
// consistent map on success.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/Log.h"
#include "engine/TiledMap.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::log::setSink([](engine::log::Level, std::string_view) {});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto result =
        engine::readTiledMap(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!result.map) {
        if (result.error.empty()) __builtin_trap();
        return 0;
    }
    for (const engine::TileLayer& layer : result.map->layers()) {
        if (result.map->layer(layer.name()) == nullptr) __builtin_trap();
        for (int y = -1; y <= layer.height(); ++y) {
            for (int x = -1; x <= layer.width(); ++x) {
                const std::uint32_t gid = layer.gidAt(x, y);
                if (gid & engine::kTileFlagBits) __builtin_trap();
                (void)result.map->tileSetFor(gid);
            }
        }
    }
    return 0;
}
