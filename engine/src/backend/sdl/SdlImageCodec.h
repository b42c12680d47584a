#pragma once

#include "engine/ImageCodec.h"

namespace engine {

// PNG and JPG through SDL_image. Decoding touches no shared state, so the texture loader
// thread may use it while the engine thread writes screenshots.
class SdlImageCodec final : public ImageCodec {
public:
    SdlImageCodec();
    ~SdlImageCodec() override;

    [[nodiscard]] std::optional<Image> decode(std::span<const std::uint8_t> bytes) const override;
    bool writePng(const Image& image, const std::string& path) const override;
};

}  // namespace engine
