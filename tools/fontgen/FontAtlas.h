#pragma once

#include "GlyphImage.h"

#include <cstdint>
#include <string>
#include <vector>

namespace fontgen {

// How the glyphs look: a vertical fill gradient, an outline round it and a drop shadow.
struct GlyphStyle {
    int size = 48;                   // font size in pixels
    int outline = 3;                 // outline thickness in pixels, 0 for none
    int shadow = 2;                  // drop shadow offset downwards, 0 for none
    std::uint32_t fillTop = 0xffffff;
    std::uint32_t fillBottom = 0xffffff;
    std::uint32_t outlineColour = 0x000000;
    std::uint32_t shadowColour = 0x000000;
    double shadowOpacity = 0.45;
};

// The characters of one bitmap font packed onto a single page, with the metrics of the text
// .fnt format. Build with render(), then write with save().
class FontAtlas {
public:
    struct Glyph {
        std::uint32_t id = 0;
        int x = 0, y = 0, width = 0, height = 0;
        int xOffset = 0, yOffset = 0, xAdvance = 0;
        GlyphImage image;
    };

    // Renders every code point of `chars` with the TTF at `fontPath`. Returns an error text,
    // empty on success.
    std::string render(const std::string& fontPath, const std::u32string& chars, const GlyphStyle& style);
    // Packs the glyphs into rows of a page `pageWidth` wide (the height is the next power
    // of two that fits) and writes BASE.fnt and BASE.png. Returns an error text.
    std::string save(const std::string& base, int pageWidth);

    [[nodiscard]] const std::vector<Glyph>& glyphs() const { return m_glyphs; }

private:
    std::string m_face;
    GlyphStyle m_style;
    int m_lineHeight = 0;
    int m_base = 0;
    std::vector<Glyph> m_glyphs;
};

}  // namespace fontgen
