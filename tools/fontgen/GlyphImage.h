#pragma once

#include <cstdint>
#include <vector>

struct SDL_Surface;

namespace fontgen {

// A straight-alpha RGBA picture in memory; the unit the generator composes glyphs in.
class GlyphImage {
public:
    GlyphImage() = default;
    GlyphImage(int width, int height);
    // Copies an SDL surface of any format; an empty image when the surface is null.
    static GlyphImage fromSurface(SDL_Surface* surface);

    [[nodiscard]] int width() const { return m_width; }
    [[nodiscard]] int height() const { return m_height; }
    [[nodiscard]] std::uint32_t pixel(int x, int y) const { return m_pixels[index(x, y)]; }
    void setPixel(int x, int y, std::uint32_t rgba) { m_pixels[index(x, y)] = rgba; }

    // Draws `src` over this image with its top left at (dx, dy) (Porter-Duff "over").
    void drawOver(const GlyphImage& src, int dx, int dy);
    // Keeps each pixel's alpha and gives it a colour running from `top` to `bottom`
    // (0xRRGGBB) over rows firstRow..lastRow.
    void tintVertical(std::uint32_t top, std::uint32_t bottom, int firstRow, int lastRow);
    // Every pixel takes the colour 0xRRGGBB; alpha is scaled by `opacity`.
    void tintFlat(std::uint32_t rgb, double opacity);
    // The smallest rectangle holding every pixel with alpha; false when there is none.
    bool opaqueBounds(int& x, int& y, int& w, int& h) const;
    [[nodiscard]] GlyphImage crop(int x, int y, int w, int h) const;
    // Writes the image as a PNG; false with SDL's error set when it cannot.
    bool savePng(const char* path) const;

private:
    [[nodiscard]] std::size_t index(int x, int y) const {
        return static_cast<std::size_t>(y) * static_cast<std::size_t>(m_width) + static_cast<std::size_t>(x);
    }

    int m_width = 0;
    int m_height = 0;
    std::vector<std::uint32_t> m_pixels;  // 0xRRGGBBAA
};

}  // namespace fontgen
