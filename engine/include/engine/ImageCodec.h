#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "engine/Image.h"

namespace engine {

// Turns encoded picture bytes (PNG, JPG) into pixels and pixels into PNG files. Installed by
// the backend at start-up; decode() is called from the texture loader thread too, so an
// implementation must be thread-safe.
class ImageCodec {
public:
    virtual ~ImageCodec() = default;
    [[nodiscard]] virtual std::optional<Image> decode(std::span<const std::uint8_t> bytes) const = 0;
    // Writes a PNG; returns false (and logs) on failure.
    virtual bool writePng(const Image& image, const std::string& path) const = 0;

    static void install(ImageCodec* codec);  // not owned; must outlive its use
    [[nodiscard]] static ImageCodec* installed();
};

}  // namespace engine
