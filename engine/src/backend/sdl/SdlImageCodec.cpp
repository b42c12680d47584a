/*
 * Converts between encoded picture bytes and RGBA pixels through SDL_image. decode reads a picture
 * from memory into an Image whose rows follow each other without padding, and writePng saves such
 * an Image to a file. Failures come back in the return value; writePng also logs the reason, while
 * decode leaves that to its caller.
 */
#include "SdlImageCodec.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>

#include "engine/Log.h"

namespace engine {

SdlImageCodec::SdlImageCodec() {
    constexpr int kFormats = IMG_INIT_PNG | IMG_INIT_JPG;
    // IMG_Init returns the formats that are ready. If one is absent this only warns, and the other
    // stays usable.
    if ((IMG_Init(kFormats) & kFormats) != kFormats)
        log::warning("picture codecs incomplete: %s", IMG_GetError());
}

SdlImageCodec::~SdlImageCodec() {
    IMG_Quit();
}

std::optional<Image> SdlImageCodec::decode(std::span<const std::uint8_t> bytes) const {
    // The stream reads the caller's bytes in place. SDL refuses a size of zero, so empty input
    // ends in nullopt.
    SDL_RWops* stream = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (!stream) return std::nullopt;
    // The 1 makes SDL_image close the stream, also when loading fails.
    SDL_Surface* loaded = IMG_Load_RW(stream, 1);
    if (!loaded) return std::nullopt;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) return std::nullopt;

    Image image{rgba->w, rgba->h, {}};
    const std::size_t rowBytes = static_cast<std::size_t>(rgba->w) * 4;
    image.rgba.resize(rowBytes * static_cast<std::size_t>(rgba->h));
    SDL_LockSurface(rgba);
    for (int y = 0; y < rgba->h; ++y) {
        // Copied row by row because SDL's pitch may be larger than rowBytes.
        std::memcpy(image.rgba.data() + rowBytes * static_cast<std::size_t>(y),
                    static_cast<const std::uint8_t*>(rgba->pixels) +
                        static_cast<std::ptrdiff_t>(y) * rgba->pitch,
                    rowBytes);
    }
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return image;
}

bool SdlImageCodec::writePng(const Image& image, const std::string& path) const {
    if (image.empty()) {
        log::error("cannot write an empty picture to %s", path.c_str());
        return false;
    }
    // The surface only borrows the pixels; IMG_SavePNG does not write through it.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<std::uint8_t*>(image.rgba.data()), image.width, image.height, 32,
        image.width * 4, SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
        log::error("cannot write %s: %s", path.c_str(), SDL_GetError());
        return false;
    }
    const bool ok = IMG_SavePNG(surface, path.c_str()) == 0;
    if (!ok) log::error("cannot write %s: %s", path.c_str(), IMG_GetError());
    SDL_FreeSurface(surface);
    return ok;
}

}  // namespace engine
