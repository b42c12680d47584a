/*
 * Builds a bitmap font in two stages. render() draws each character as shadow, outline and fill,
 * crops the result and records its metrics; save() then places the pictures on one page and writes
 * the PNG and the .fnt text that refers to it. The glyph list, face name, style and line metrics
 * pass from one stage to the other in members, so render() must succeed before save() is called.
 * Both report failure as a non-empty text.
 */
#include "FontAtlas.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>

namespace fontgen {

namespace {

constexpr int kPadding = 2;  // empty pixels round each glyph on the page

struct FontCloser {
    void operator()(TTF_Font* font) const { TTF_CloseFont(font); }
};
using FontPtr = std::unique_ptr<TTF_Font, FontCloser>;

// A failed render gives a null surface, which becomes an empty image, so callers detect failure by
// a width of 0. SDL_FreeSurface accepts null.
GlyphImage renderGlyph(TTF_Font* font, std::uint32_t id) {
    const SDL_Color white{255, 255, 255, 255};
    SDL_Surface* surface = TTF_RenderGlyph32_Blended(font, id, white);
    GlyphImage image = GlyphImage::fromSurface(surface);
    SDL_FreeSurface(surface);
    return image;
}

}  // namespace

std::string FontAtlas::render(const std::string& fontPath, const std::u32string& chars, const GlyphStyle& style) {
    m_style = style;
    m_glyphs.clear();
    FontPtr fill(TTF_OpenFont(fontPath.c_str(), style.size));
    // The outline is a setting of the font handle, so a second handle on the same file leaves
    // `fill` plain for the face pictures and the metrics.
    FontPtr outline(TTF_OpenFont(fontPath.c_str(), style.size));
    if (!fill || !outline) {
        return "cannot open font " + fontPath + ": " + TTF_GetError();
    }
    TTF_SetFontOutline(outline.get(), style.outline);
    const char* family = TTF_FontFaceFamilyName(fill.get());
    // A font without a family name is called after its file: "fonts/Round.ttf" gives "Round".
    m_face = family != nullptr ? family : std::filesystem::path(fontPath).stem().string();

    const int o = style.outline;
    const int ascent = TTF_FontAscent(fill.get());
    // The line's top is the top of the outlined glyph pictures.
    m_base = ascent + o;
    // The outline adds rows above and below, the shadow only below: a font height of 58 with
    // outline 3 and shadow 2 gives 58 + 6 + 2 = 66.
    m_lineHeight = TTF_FontHeight(fill.get()) + 2 * o + style.shadow;

    for (char32_t c : chars) {
        const auto id = static_cast<std::uint32_t>(c);
        if (!TTF_GlyphIsProvided32(fill.get(), id)) {
            return "the font has no glyph for U+" + std::to_string(id);
        }
        int minX = 0, maxX = 0, minY = 0, maxY = 0, advance = 0;
        TTF_GlyphMetrics32(fill.get(), id, &minX, &maxX, &minY, &maxY, &advance);

        GlyphImage face = renderGlyph(fill.get(), id);
        GlyphImage rim = renderGlyph(outline.get(), id);
        if (face.width() == 0 || rim.width() == 0) {
            return "cannot render U+" + std::to_string(id) + ": " + TTF_GetError();
        }
        // The gradient ends at the baseline and starts three quarters of the font size above it.
        // With size 48 and ascent 45 it covers rows 9 to 45; rows outside keep the end colours, so
        // descenders are wholly `fillBottom`.
        face.tintVertical(style.fillTop, style.fillBottom, ascent - style.size * 3 / 4, ascent);
        rim.tintFlat(style.outlineColour, 1.0);

        GlyphImage canvas(rim.width(), rim.height() + style.shadow);
        if (style.shadow > 0) {
            // The layers go from back to front. The shadow is a recoloured copy of the rim,
            // shifted down into the extra rows of the canvas.
            GlyphImage shade = rim;
            shade.tintFlat(style.shadowColour, style.shadowOpacity);
            canvas.drawOver(shade, 0, style.shadow);
        }
        canvas.drawOver(rim, 0, 0);
        // The outlined picture reaches `o` pixels further out on each side, so the face is moved
        // by `o` both ways to sit centred in its rim.
        canvas.drawOver(face, o, o);

        Glyph glyph;
        glyph.id = id;
        // Where the pen stands in the canvas: SDL_ttf shifts glyphs that reach left of it.
        const int penX = o + std::max(0, -minX);
        // An outlined picture is 2 * o wider than the plain one, but the pen moves only `o`
        // further, so neighbouring rims can overlap.
        glyph.xAdvance = advance + o;
        int bx = 0, by = 0, bw = 0, bh = 0;
        if (canvas.opaqueBounds(bx, by, bw, bh)) {
            glyph.image = canvas.crop(bx, by, bw, bh);
            glyph.width = bw;
            glyph.height = bh;
            // Cropping moves the left edge, so the offset is measured from the pen. With minX -2
            // and outline 3 the pen is at 5; a picture starting at column 0 gets offset -5.
            glyph.xOffset = bx - penX;
            glyph.yOffset = by;
        }  // a space: no picture, only the advance
        m_glyphs.push_back(std::move(glyph));
    }
    return {};
}

std::string FontAtlas::save(const std::string& base, int pageWidth) {
    // Shelf packing in the order of the characters.
    int x = kPadding, y = kPadding, shelf = 0;
    for (Glyph& g : m_glyphs) {
        // A glyph without a picture takes no room and stays at 0,0, but it is still listed in the
        // .fnt for its advance.
        if (g.width == 0) {
            continue;
        }
        // Ensures that each glyph fits on an empty row, so the wrap below is enough to place it.
        if (g.width + 2 * kPadding > pageWidth) {
            return "page too narrow for U+" + std::to_string(g.id);
        }
        // On a page 256 wide, a glyph 60 wide at x 200 would need 262, so it opens a new row below
        // the tallest glyph of the current one.
        if (x + g.width + kPadding > pageWidth) {
            x = kPadding;
            y += shelf + kPadding;
            shelf = 0;
        }
        g.x = x;
        g.y = y;
        x += g.width + kPadding;
        shelf = std::max(shelf, g.height);
    }
    // Doubles from 16 until the last row and its padding fit: 70 needed rows give 128.
    int pageHeight = 16;
    while (pageHeight < y + shelf + kPadding) {
        pageHeight *= 2;
    }
    GlyphImage page(pageWidth, pageHeight);
    for (const Glyph& g : m_glyphs) {
        if (g.width > 0) {
            page.drawOver(g.image, g.x, g.y);
        }
    }
    const std::string pngPath = base + ".png";
    // The picture is written first, so if that fails no .fnt is written that refers to it.
    if (!page.savePng(pngPath.c_str())) {
        return "cannot write " + pngPath + ": " + SDL_GetError();
    }

    // The .fnt names the picture without its directory, so the two files have to stay side by
    // side.
    const std::string pageName = std::filesystem::path(pngPath).filename().string();
    std::ofstream out(base + ".fnt", std::ios::binary);
    if (!out) {
        return "cannot write " + base + ".fnt";
    }
    char line[512];
    std::snprintf(line, sizeof line,
                  "info face=\"%s\" size=%d bold=1 italic=0 charset=\"\" unicode=1 stretchH=100 smooth=1 aa=1 "
                  "padding=0,0,0,0 spacing=%d,%d outline=%d\n",
                  m_face.c_str(), m_style.size, kPadding, kPadding, m_style.outline);
    out << line;
    std::snprintf(line, sizeof line,
                  "common lineHeight=%d base=%d scaleW=%d scaleH=%d pages=1 packed=0 alphaChnl=0 redChnl=0 "
                  "greenChnl=0 blueChnl=0\n",
                  m_lineHeight, m_base, pageWidth, pageHeight);
    out << line;
    out << "page id=0 file=\"" << pageName << "\"\n";
    out << "chars count=" << m_glyphs.size() << "\n";
    for (const Glyph& g : m_glyphs) {
        std::snprintf(line, sizeof line,
                      "char id=%-5u x=%-5d y=%-5d width=%-5d height=%-5d xoffset=%-5d yoffset=%-5d xadvance=%-5d "
                      "page=0  chnl=15\n",
                      g.id, g.x, g.y, g.width, g.height, g.xOffset, g.yOffset, g.xAdvance);
        out << line;
    }
    out << "kernings count=0\n";
    return out ? std::string{} : "cannot write " + base + ".fnt";
}

}  // namespace fontgen
