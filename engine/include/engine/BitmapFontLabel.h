#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/BitmapFontData.h"
#include "engine/FontRasterizer.h"
#include "engine/Node.h"
#include "engine/Texture.h"

namespace engine {

class TextureCache;

// Text drawn with the pictures of a bitmap font (.fnt), in the node colour and opacity.
//
// Lines break at '\n' and, with a maximum line width, between words (a word wider than the
// width gets a line of its own). Each line is as wide as the sum of its characters' advances
// and kerning amounts, and the font's line height apart from the next; lines are aligned left,
// centred or right within the widest one. The content size is the widest line by the number of
// lines times the line height. Characters the font lacks are drawn with the font's picture for
// missing characters, or left out.
//
// A missing or damaged font logs one line (see BitmapFontCache); the label then shows nothing
// and has size 0.
class BitmapFontLabel : public Node {
public:
    // One character's picture: where it lies in the content space, and its part of its page.
    struct Glyph {
        std::uint32_t codePoint = 0;
        Rect rect;                // content space, y up
        Rect uv;                  // 0..1 of the page picture, v down
        Texture* page = nullptr;  // kept alive by the label; null when the page is missing
    };

    // The font's pages come from `textures`, now and for each later font file; the cache
    // must outlive the label.
    static RefPtr<BitmapFontLabel> create(TextureCache& textures, std::string_view text,
                                          std::string_view fontFile,
                                          TextAlignment alignment = TextAlignment::Left,
                                          float maxLineWidth = 0);

    void setString(std::string_view text);
    [[nodiscard]] const std::string& string() const { return m_text; }
    void setFontFile(std::string_view fontFile);
    [[nodiscard]] const std::string& fontFile() const { return m_fontFile; }
    [[nodiscard]] const BitmapFontData* font() const { return m_font.get(); }
    void setAlignment(TextAlignment alignment);
    [[nodiscard]] TextAlignment alignment() const { return m_alignment; }
    // 0: break only at '\n'.
    void setMaxLineWidth(float width);
    [[nodiscard]] float maxLineWidth() const { return m_maxLineWidth; }
    // 0: the font's own line height.
    void setLineHeight(float height);
    [[nodiscard]] float lineHeight() const;

    [[nodiscard]] const std::vector<Glyph>& glyphs() const { return m_glyphs; }
    [[nodiscard]] std::size_t lineCount() const { return m_lineCount; }

    void draw(Renderer& renderer, const AffineTransform& world, std::uint8_t opacity,
              Color3B color) override;

protected:
    explicit BitmapFontLabel(TextureCache& textures) : m_textures(&textures) {}

private:
    struct Placed {
        const BitmapFontGlyph* glyph;
        std::uint32_t codePoint;
        float x;  // pen position of the glyph within its line
    };
    struct Line {
        std::vector<Placed> glyphs;
        float width = 0;
    };
    void loadPages();
    void relayout();
    [[nodiscard]] std::vector<Line> breakLines(const std::u32string& text) const;
    [[nodiscard]] Line layLine(const std::u32string& text, std::size_t begin,
                               std::size_t end) const;
    [[nodiscard]] const BitmapFontGlyph* glyphFor(std::uint32_t codePoint) const;

    TextureCache* m_textures;
    std::string m_text;
    std::string m_fontFile;
    std::shared_ptr<const BitmapFontData> m_font;
    std::vector<RefPtr<Texture>> m_pages;
    TextAlignment m_alignment = TextAlignment::Left;
    float m_maxLineWidth = 0;
    float m_lineHeight = 0;
    std::vector<Glyph> m_glyphs;
    std::size_t m_lineCount = 0;
};

}  // namespace engine
