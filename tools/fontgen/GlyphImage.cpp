/*
 * Holds small pictures as 32-bit words with alpha in the lowest byte, and supplies the steps for
 * composing glyphs: copy in from SDL, recolour, layer, find the used area, crop and save. Colour
 * is not premultiplied, so tinting can replace it and leave the shape in the alpha untouched.
 * Colour arguments are 0xRRGGBB, without alpha, so their channels sit 8 bits lower than in a
 * stored pixel.
 */
#include "GlyphImage.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>

namespace fontgen {

namespace {

std::uint32_t pack(double r, double g, double b, double a) {
    // Rounds and clamps each channel, so that a value just out of range can't spill into its
    // neighbour: 255.6 rounds to 256 and is stored as 255.
    auto c = [](double v) { return static_cast<std::uint32_t>(std::clamp(std::lround(v), 0L, 255L)); };
    return (c(r) << 24) | (c(g) << 16) | (c(b) << 8) | c(a);
}

}  // namespace

GlyphImage::GlyphImage(int width, int height)
    : m_width(width), m_height(height),
      m_pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0u) {}

GlyphImage GlyphImage::fromSurface(SDL_Surface* surface) {
    if (surface == nullptr) {
        return {};
    }
    // RGBA8888 is a packed format with red in the top bits of the word, which matches m_pixels on
    // either byte order, so pixels are copied as whole words.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA8888, 0);
    if (rgba == nullptr) {
        return {};
    }
    GlyphImage image(rgba->w, rgba->h);
    SDL_LockSurface(rgba);
    for (int y = 0; y < rgba->h; ++y) {
        // Rows are `pitch` bytes apart, which may be more than 4 * w, so each row's start is
        // computed from the pitch.
        const auto* row = reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(rgba->pixels) + y * rgba->pitch);
        for (int x = 0; x < rgba->w; ++x) {
            image.setPixel(x, y, row[x]);
        }
    }
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return image;
}

void GlyphImage::drawOver(const GlyphImage& src, int dx, int dy) {
    for (int y = 0; y < src.height(); ++y) {
        for (int x = 0; x < src.width(); ++x) {
            const int tx = x + dx;
            const int ty = y + dy;
            // Parts of `src` that fall outside this image are dropped, so negative offsets are
            // allowed.
            if (tx < 0 || ty < 0 || tx >= m_width || ty >= m_height) {
                continue;
            }
            const std::uint32_t s = src.pixel(x, y);
            const double sa = (s & 0xff) / 255.0;
            // Skipping clear source pixels also keeps `oa` above zero, which mix() divides by.
            if (sa <= 0.0) {
                continue;
            }
            const std::uint32_t d = pixel(tx, ty);
            const double da = (d & 0xff) / 255.0;
            const double oa = sa + da * (1.0 - sa);
            auto mix = [&](int shift) {
                // Each colour is weighted by its share of the final alpha. Source 200 at half
                // alpha over an opaque 100 gives 150; over a clear pixel the source colour stays
                // 200.
                const double sc = (s >> shift) & 0xff;
                const double dc = (d >> shift) & 0xff;
                return (sc * sa + dc * da * (1.0 - sa)) / oa;
            };
            setPixel(tx, ty, pack(mix(24), mix(16), mix(8), oa * 255.0));
        }
    }
}

void GlyphImage::tintVertical(std::uint32_t top, std::uint32_t bottom, int firstRow, int lastRow) {
    // At least 1, so equal rows don't divide by zero.
    const int span = std::max(1, lastRow - firstRow);
    for (int y = 0; y < m_height; ++y) {
        // For rows 9 to 45, row 27 gives 18 / 36 = 0.5, an even mix; rows before or after the
        // range are held at 0 or 1.
        const double t = std::clamp(static_cast<double>(y - firstRow) / span, 0.0, 1.0);
        auto lerp = [&](int shift) {
            return ((top >> shift) & 0xff) * (1.0 - t) + ((bottom >> shift) & 0xff) * t;
        };
        for (int x = 0; x < m_width; ++x) {
            setPixel(x, y, pack(lerp(16), lerp(8), lerp(0), pixel(x, y) & 0xff));
        }
    }
}

void GlyphImage::tintFlat(std::uint32_t rgb, double opacity) {
    for (auto& p : m_pixels) {
        // Alpha 200 at opacity 0.45 becomes 90. The scaling works on the stored alpha, so repeated
        // calls multiply.
        p = pack((rgb >> 16) & 0xff, (rgb >> 8) & 0xff, rgb & 0xff, (p & 0xff) * opacity);
    }
}

bool GlyphImage::opaqueBounds(int& x, int& y, int& w, int& h) const {
    // The bounds start inside out; maxX is still -1 if no pixel has alpha, and then the output
    // arguments are left unchanged.
    int minX = m_width, minY = m_height, maxX = -1, maxY = -1;
    for (int py = 0; py < m_height; ++py) {
        for (int px = 0; px < m_width; ++px) {
            if ((pixel(px, py) & 0xff) != 0) {
                minX = std::min(minX, px);
                maxX = std::max(maxX, px);
                minY = std::min(minY, py);
                maxY = std::max(maxY, py);
            }
        }
    }
    if (maxX < 0) {
        return false;
    }
    x = minX;
    y = minY;
    // Both edges are inclusive, hence the 1: columns 3 to 7 are 5 wide.
    w = maxX - minX + 1;
    h = maxY - minY + 1;
    return true;
}

// The rectangle must lie within the image, since pixel() does not check its bounds.
GlyphImage GlyphImage::crop(int x, int y, int w, int h) const {
    GlyphImage out(w, h);
    for (int py = 0; py < h; ++py) {
        for (int px = 0; px < w; ++px) {
            out.setPixel(px, py, pixel(x + px, y + py));
        }
    }
    return out;
}

bool GlyphImage::savePng(const char* path) const {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, m_width, m_height, 32, SDL_PIXELFORMAT_RGBA8888);
    if (surface == nullptr) {
        return false;
    }
    SDL_LockSurface(surface);
    for (int y = 0; y < m_height; ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(surface->pixels) + y * surface->pitch);
        for (int x = 0; x < m_width; ++x) {
            row[x] = pixel(x, y);
        }
    }
    SDL_UnlockSurface(surface);
    // The result is kept so that the surface is freed on success and failure alike.
    const bool ok = IMG_SavePNG(surface, path) == 0;
    SDL_FreeSurface(surface);
    return ok;
}

}  // namespace fontgen
