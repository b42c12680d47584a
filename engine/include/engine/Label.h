#pragma once

#include <string>
#include <string_view>

#include "engine/FontRasterizer.h"
#include "engine/Node.h"
#include "engine/Texture.h"

namespace engine {

enum class VerticalTextAlignment { Top, Center, Bottom };

// Text in a TTF font, drawn in the node colour (glyphs are white, so the colour tints them).
// The content size is the size of the rendered text, measured through the installed font
// rasterizer - also headless, where nothing is drawn. With dimensions, lines break to the
// given width and the text is aligned inside the given box (a zero width or height is taken
// from the text).
//
// The font name is looked up through FileUtils. A missing font logs one line; the label then
// uses the fallback font when one is set, and stays empty (size 0) otherwise.
class Label : public Node {
public:
    static RefPtr<Label> create(std::string_view text, std::string_view fontName, float fontSize);

    // A font file used for labels whose own font is missing (full path or a name FileUtils finds).
    static void setFallbackFont(std::string_view fontName);

    void setString(std::string_view text);
    [[nodiscard]] const std::string& string() const { return m_text; }
    void setFontName(std::string_view fontName);
    [[nodiscard]] const std::string& fontName() const { return m_fontName; }
    void setFontSize(float size);
    [[nodiscard]] float fontSize() const { return m_layout.pointSize; }

    void setDimensions(Size dimensions);
    [[nodiscard]] Size dimensions() const { return m_dimensions; }
    void setAlignment(TextAlignment alignment);
    [[nodiscard]] TextAlignment alignment() const { return m_layout.alignment; }
    void setVerticalAlignment(VerticalTextAlignment alignment);
    [[nodiscard]] VerticalTextAlignment verticalAlignment() const { return m_vertical; }

    // An outline `width` pixels wide around the glyphs, in its own colour (not tinted by the
    // node colour, but faded by its opacity). Width 0 turns it off.
    void enableOutline(Color4B color, int width);
    [[nodiscard]] int outlineWidth() const { return m_outlineWidth; }

    // The size of the text itself (without the dimensions' box).
    [[nodiscard]] Size textSize() const { return m_textSize; }
    // Where the text's lower-left corner sits in the content box.
    [[nodiscard]] Vec2 textOrigin() const;

    void draw(Renderer& renderer, const AffineTransform& world, std::uint8_t opacity,
              Color3B color) override;

protected:
    Label() = default;

private:
    void resolveFont();
    void relayout();
    void renderTextures();
    [[nodiscard]] RefPtr<Texture> renderedText(const TextLayout& layout) const;

    std::string m_text;
    std::string m_fontName;
    std::string m_fontPath;  // empty when neither the font nor the fallback is found
    TextLayout m_layout;
    Size m_dimensions;
    VerticalTextAlignment m_vertical = VerticalTextAlignment::Top;
    Size m_textSize;
    Color4B m_outlineColor;
    int m_outlineWidth = 0;

    bool m_texturesDirty = true;
    RefPtr<Texture> m_fill;
    RefPtr<Texture> m_outline;
};

}  // namespace engine
