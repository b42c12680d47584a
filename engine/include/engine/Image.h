#pragma once

#include <cstdint>
#include <vector>

namespace engine {

// Decoded pixels: RGBA, 8 bits a channel, straight (not premultiplied) alpha, rows from the
// top of the picture down.
struct Image {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;  // width * height * 4 bytes

    [[nodiscard]] bool empty() const { return width <= 0 || height <= 0; }
};

}  // namespace engine
