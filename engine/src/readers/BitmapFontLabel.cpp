/*
 * Lays out a text in a bitmap font as a list of textured quads and draws them. Setters store their
 * value and call relayout(), which decodes the text, breaks it into lines, and turns each placed
 * glyph into a rectangle and texture coordinates; draw() only transforms and submits that list.
 * The glyphs refer to the font and to page textures held by the label, so a change of font has to
 * reload the pages and then lay out again.
 */
#include "engine/BitmapFontLabel.h"

#include <algorithm>

#include "engine/BitmapFontCache.h"
#include "engine/Renderer.h"
#include "engine/TextureCache.h"
#include "engine/Utf8.h"

namespace engine {

namespace {

// UTF-8 to code points: a label shows any complete sequence as its bits say (even one that
// is not well-formed); each byte of anything else gives one U+FFFD, and decoding goes on.
std::u32string decodeUtf8(std::string_view text) {
    std::u32string out;
    // One code point takes at least one byte, so the byte count is enough room.
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        const utf8::Sequence sequence = utf8::decode(text, i);
        if (sequence.length > 0) {
            out.push_back(sequence.codePoint);
            i += sequence.length;
        } else {
            out.push_back(utf8::kReplacement);
            ++i;
        }
    }
    return out;
}

float alignmentShare(TextAlignment alignment) {
    switch (alignment) {
        case TextAlignment::Left:
            return 0.0f;
        case TextAlignment::Center:
            return 0.5f;
        case TextAlignment::Right:
            return 1.0f;
    }
    return 0.0f;
}

}  // namespace

RefPtr<BitmapFontLabel> BitmapFontLabel::create(TextureCache& textures, std::string_view text,
                                                std::string_view fontFile, TextAlignment alignment,
                                                float maxLineWidth) {
    RefPtr<BitmapFontLabel> label(new BitmapFontLabel(textures));
    label->m_text = text;
    label->m_alignment = alignment;
    // A negative width becomes 0, which breakLines() takes as no wrapping.
    label->m_maxLineWidth = std::max(0.0f, maxLineWidth);
    // Comes last because it runs the layout, which needs the text, alignment and width set above.
    label->setFontFile(fontFile);
    return label;
}

void BitmapFontLabel::setString(std::string_view text) {
    if (text == m_text) return;
    m_text = text;
    relayout();
}

void BitmapFontLabel::setFontFile(std::string_view fontFile) {
    m_fontFile = fontFile;
    m_font = fontFile.empty() ? nullptr : BitmapFontCache::instance().font(fontFile);
    // Must run before relayout(): clearing the pages drops the label's hold on the old textures,
    // while the old glyphs still have plain pointers to them.
    loadPages();
    relayout();
}

void BitmapFontLabel::setAlignment(TextAlignment alignment) {
    m_alignment = alignment;
    relayout();
}

void BitmapFontLabel::setMaxLineWidth(float width) {
    m_maxLineWidth = std::max(0.0f, width);
    relayout();
}

void BitmapFontLabel::setLineHeight(float height) {
    m_lineHeight = std::max(0.0f, height);
    relayout();
}

// A height of 0 means "use the font's own", so setLineHeight(0) returns to the font's line height.
float BitmapFontLabel::lineHeight() const {
    if (m_lineHeight > 0) return m_lineHeight;
    return m_font ? static_cast<float>(m_font->lineHeight) : 0.0f;
}

void BitmapFontLabel::loadPages() {
    m_pages.clear();
    if (!m_font) return;
    // One entry per font page, in the same order, because a glyph's page number indexes this list.
    for (const std::string& page : m_font->pages) m_pages.push_back(m_textures->addImage(page));
}

// Falls back to the font's missing-character glyph, and to null if it has none. Needs a loaded
// font, which relayout() checks before any layout starts.
const BitmapFontGlyph* BitmapFontLabel::glyphFor(std::uint32_t codePoint) const {
    if (const BitmapFontGlyph* glyph = m_font->glyph(codePoint)) return glyph;
    return m_font->missingGlyph ? &*m_font->missingGlyph : nullptr;
}

// Places the characters of [begin, end) from x = 0 without wrapping. breakLines() also calls it
// just to measure, so the width that decides a break includes kerning exactly as the final line
// does.
BitmapFontLabel::Line BitmapFontLabel::layLine(const std::u32string& text, std::size_t begin,
                                               std::size_t end) const {
    Line line;
    float pen = 0;
    std::uint32_t previous = 0;
    for (std::size_t i = begin; i < end; ++i) {
        const std::uint32_t code = text[i];
        const BitmapFontGlyph* glyph = glyphFor(code);
        // A character without any glyph takes no space and leaves `previous` alone, so kerning
        // joins its two neighbours.
        if (!glyph) continue;
        if (previous != 0) pen += static_cast<float>(m_font->kerning(previous, code));
        line.glyphs.push_back({glyph, code, pen});
        pen += static_cast<float>(glyph->xAdvance);
        previous = code;
    }
    // Negative advances or kerning could take the pen below 0; a line never reports less than zero
    // width.
    line.width = std::max(0.0f, pen);
    return line;
}

// Splits at line feeds first, then wraps each piece at blanks. With every character 10 wide and a
// limit of 50, "aa bb cc" measures 20 at the first blank and 50 at the second, so the break falls
// there: "aa bb", then "cc".
std::vector<BitmapFontLabel::Line> BitmapFontLabel::breakLines(const std::u32string& text) const {
    std::vector<Line> lines;
    std::size_t start = 0;
    // The test is <= so that a final line feed still yields an empty last line: "a\n" gives two
    // lines.
    while (start <= text.size()) {
        std::size_t end = text.find(U'\n', start);
        if (end == std::u32string::npos) end = text.size();
        // Greedy word wrap within [start, end).
        std::size_t lineStart = start;
        while (m_maxLineWidth > 0 && lineStart < end) {
            std::size_t breakAt = std::u32string::npos;
            for (std::size_t i = lineStart; i < end; ++i) {
                if (text[i] != U' ') continue;
                // Stops at the first blank whose line would be too wide; breakAt keeps the last
                // one that fitted.
                if (layLine(text, lineStart, i).width > m_maxLineWidth) break;
                breakAt = i;
            }
            // The rest fits whole, so it is left for the push after the loop.
            if (layLine(text, lineStart, end).width <= m_maxLineWidth) break;
            if (breakAt == lineStart) {  // a blank at the start of a wrapped line is dropped
                ++lineStart;
                continue;
            }
            if (breakAt == std::u32string::npos) {
                // One word wider than the line: it stands alone up to the next blank.
                breakAt = text.find(U' ', lineStart);
                if (breakAt == std::u32string::npos || breakAt >= end) break;
            }
            lines.push_back(layLine(text, lineStart, breakAt));
            // Skips the blank at the break, which belongs to neither line.
            lineStart = breakAt + 1;
        }
        lines.push_back(layLine(text, lineStart, end));
        start = end + 1;
    }
    return lines;
}

// Rebuilds the glyph list, line count and content size from the current settings. Without a font
// or text all three end up empty or zero.
void BitmapFontLabel::relayout() {
    m_glyphs.clear();
    m_lineCount = 0;
    if (!m_font || m_text.empty()) {
        setContentSize({});
        return;
    }
    const std::vector<Line> lines = breakLines(decodeUtf8(m_text));
    float width = 0;
    // The block is as wide as its widest line, not as the wrap limit, and alignment works within
    // that width.
    for (const Line& line : lines) width = std::max(width, line.width);
    const float height = lineHeight();
    const float totalHeight = height * static_cast<float>(lines.size());
    const float share = alignmentShare(m_alignment);
    for (std::size_t l = 0; l < lines.size(); ++l) {
        // The y axis points up while lines run down, so the first line has the highest top: two
        // lines of height 20 start at 40 and 20. A glyph with yOffset 3 and height 10 on the first
        // line then has its bottom at 40 - 13 = 27.
        const float lineTop = totalHeight - height * static_cast<float>(l);
        const float offset = (width - lines[l].width) * share;
        for (const Placed& placed : lines[l].glyphs) {
            const BitmapFontGlyph& g = *placed.glyph;
            Glyph glyph;
            glyph.codePoint = placed.codePoint;
            glyph.rect = Rect(offset + placed.x + static_cast<float>(g.xOffset),
                              lineTop - static_cast<float>(g.yOffset + g.height),
                              static_cast<float>(g.width), static_cast<float>(g.height));
            // Without a usable page the glyph is still listed with its rectangle, but draw()
            // passes over it.
            Texture* page = g.page >= 0 && std::size_t(g.page) < m_pages.size()
                                ? m_pages[std::size_t(g.page)].get()
                                : nullptr;
            glyph.page = page;
            if (page && page->pixelsWide() > 0 && page->pixelsHigh() > 0) {
                const float w = static_cast<float>(page->pixelsWide());
                const float h = static_cast<float>(page->pixelsHigh());
                // Pixels on the page become fractions of its size: x = 64 on a page 256 wide gives
                // 0.25.
                glyph.uv = Rect(g.x / w, g.y / h, g.width / w, g.height / h);
            }
            // Glyphs without area, such as a blank, have already moved the pen in layLine() and
            // need no quad.
            if (g.width > 0 && g.height > 0) m_glyphs.push_back(glyph);
        }
    }
    m_lineCount = lines.size();
    setContentSize({width, totalHeight});
}

void BitmapFontLabel::draw(Renderer& renderer, const AffineTransform& world, std::uint8_t opacity,
                           Color3B color) {
    const Color4B tint(color, opacity);
    for (const Glyph& glyph : m_glyphs) {
        if (!glyph.page) continue;
        const Rect& r = glyph.rect;
        // All four corners are transformed one by one, so a rotated or skewed label stays correct;
        // they run around the rectangle from its minimum corner.
        const Vec2 corners[4] = {
            world.apply({r.minX(), r.minY()}), world.apply({r.maxX(), r.minY()}),
            world.apply({r.maxX(), r.maxY()}), world.apply({r.minX(), r.maxY()})};
        renderer.drawQuad(glyph.page, corners, tint, glyph.uv, BlendMode::Alpha);
    }
}

}  // namespace engine
