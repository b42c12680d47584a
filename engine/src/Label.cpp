/*
 * Shows text as one or two textures made by the installed font rasterizer. Setters that change the
 * text's shape call relayout(), which measures at once, so the content size is right before
 * anything is drawn. The textures are only marked stale and are made again by the next draw().
 * Fill and outline are separate textures, so each can be tinted without rendering the text again.
 */
#include "engine/Label.h"

#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/Renderer.h"

namespace engine {
namespace {

// Shared by all labels but read only when a font is resolved, so a change leaves existing labels
// as they are until their font name changes.
std::string g_fallbackFont;

void drawTexture(Renderer& renderer, Texture* texture, const AffineTransform& world,
                 const Rect& box, Color4B color) {
    // The corners go round the box in order, each transformed by itself, so a rotated label stays
    // a proper quad.
    const Vec2 corners[4] = {
        world.apply({box.minX(), box.minY()}), world.apply({box.maxX(), box.minY()}),
        world.apply({box.maxX(), box.maxY()}), world.apply({box.minX(), box.maxY()})};
    renderer.drawQuad(texture, corners, color, Rect{0, 0, 1, 1}, BlendMode::Alpha);
}

}  // namespace

RefPtr<Label> Label::create(std::string_view text, std::string_view fontName, float fontSize) {
    RefPtr<Label> label(new Label());
    label->m_text = text;
    label->m_fontName = fontName;
    label->m_layout.pointSize = fontSize;
    label->resolveFont();
    label->relayout();
    return label;
}

void Label::setFallbackFont(std::string_view fontName) {
    g_fallbackFont = fontName;
}

// Leaves m_fontPath empty when neither the font nor the fallback is found; such a label measures
// as zero and draws nothing.
void Label::resolveFont() {
    m_fontPath = FileUtils::instance().fullPathFor(m_fontName);
    if (!m_fontPath.empty()) return;
    std::string fallback =
        g_fallbackFont.empty() ? std::string() : FileUtils::instance().fullPathFor(g_fallbackFont);
    if (fallback.empty()) {
        log::error("missing font: %s", m_fontName.c_str());
    } else {
        log::warning("missing font: %s (using %s)", m_fontName.c_str(), g_fallbackFont.c_str());
    }
    m_fontPath = std::move(fallback);
}

void Label::setString(std::string_view text) {
    if (text == m_text) return;
    m_text = text;
    relayout();
}

void Label::setFontName(std::string_view fontName) {
    if (fontName == m_fontName) return;
    m_fontName = fontName;
    resolveFont();
    relayout();
}

void Label::setFontSize(float size) {
    m_layout.pointSize = size;
    relayout();
}

void Label::setDimensions(Size dimensions) {
    m_dimensions = dimensions;
    relayout();
}

void Label::setAlignment(TextAlignment alignment) {
    m_layout.alignment = alignment;
    relayout();
}

void Label::setVerticalAlignment(VerticalTextAlignment alignment) {
    // Needs no relayout: textOrigin() reads it at each draw, and neither the text's size nor its
    // pixels depend on it.
    m_vertical = alignment;
}

void Label::enableOutline(Color4B color, int width) {
    m_outlineColor = color;
    // A negative width counts as no outline. The content size stays the same, because relayout()
    // measures without the outline.
    m_outlineWidth = std::max(0, width);
    m_texturesDirty = true;
}

void Label::relayout() {
    m_layout.maxWidth = m_dimensions.width;
    // Cleared first, so a missing rasterizer, a missing font or a failed measurement leaves a size
    // of zero and not the old text's.
    m_textSize = {};
    FontRasterizer* rasterizer = FontRasterizer::installed();
    if (!rasterizer) {
        static bool warned = false;  // a program without fonts says so once, not per label
        if (!warned) log::warning("no font rasterizer installed: labels have no size");
        warned = true;
    }
    if (rasterizer && !m_fontPath.empty()) {
        TextLayout plain = m_layout;
        plain.outline = 0;
        if (auto size = rasterizer->measure(m_fontPath, m_text, plain)) m_textSize = *size;
    }
    // Each side is fixed on its own: dimensions of 200 by 0 with text of 150 by 30 give a content
    // size of 200 by 30.
    setContentSize({m_dimensions.width > 0 ? m_dimensions.width : m_textSize.width,
                    m_dimensions.height > 0 ? m_dimensions.height : m_textSize.height});
    m_texturesDirty = true;
}

void Label::renderTextures() {
    // Cleared before the attempt, so text that can't be rendered is not tried again at every draw.
    m_texturesDirty = false;
    m_fill.reset();
    m_outline.reset();
    FontRasterizer* rasterizer = FontRasterizer::installed();
    if (!rasterizer || m_fontPath.empty() || m_text.empty()) return;
    TextLayout layout = m_layout;
    layout.outline = 0;
    m_fill = renderedText(layout);
    if (m_outlineWidth > 0) {
        layout.outline = m_outlineWidth;
        m_outline = renderedText(layout);
    }
}

// The text as a texture that can render itself again; null when it renders nothing.
RefPtr<Texture> Label::renderedText(const TextLayout& layout) const {
    // Captures copies and not the label, so the texture can render the same text again after the
    // label has changed or gone. The rasterizer is looked up at each call, since another may be
    // installed by then.
    auto render = [font = m_fontPath, text = m_text, layout]() -> std::optional<Image> {
        FontRasterizer* rasterizer = FontRasterizer::installed();
        return rasterizer ? rasterizer->renderText(font, text, layout) : std::nullopt;
    };
    std::optional<Image> image = render();
    if (!image || image->empty()) return nullptr;
    RefPtr<Texture> texture = Texture::create(std::move(*image));
    // The closure is moved only here, after its first use above.
    texture->setSource(std::move(render));
    return texture;
}

// The text's minimum corner inside the content box. A box of 200 by 50 with text of 100 by 20,
// centred both ways, gives (50, 15); text wider than the box gives a negative x when centred or
// right-aligned.
Vec2 Label::textOrigin() const {
    const Size box = contentSize();
    float x = 0;
    switch (m_layout.alignment) {
        case TextAlignment::Left:
            break;
        case TextAlignment::Center:
            x = (box.width - m_textSize.width) / 2;
            break;
        case TextAlignment::Right:
            x = box.width - m_textSize.width;
            break;
    }
    // Top alignment is the starting value, as y grows upwards; the two tests below change it for
    // the other cases.
    float y = box.height - m_textSize.height;
    if (m_vertical == VerticalTextAlignment::Center) y /= 2;
    if (m_vertical == VerticalTextAlignment::Bottom) y = 0;
    return {x, y};
}

void Label::draw(Renderer& renderer, const AffineTransform& world, std::uint8_t opacity,
                 Color3B color) {
    if (m_texturesDirty) renderTextures();
    // Without a fill the outline is not drawn either.
    if (!m_fill || opacity == 0) return;
    // The textures are the text's own pixel size; the text box sits inside the content box.
    const Vec2 origin = textOrigin();
    const Rect box{origin, m_fill->contentSize()};
    if (m_outline) {
        const float w = static_cast<float>(m_outlineWidth);
        // The outline texture reaches its width beyond the text on each side: text of 100 by 20 at
        // (50, 15) with width 2 gives 104 by 24 at (48, 13).
        const Rect grown{box.minX() - w, box.minY() - w, box.size.width + 2 * w,
                         box.size.height + 2 * w};
        // Drawn before the fill, which has to cover its middle. It takes the node's opacity but
        // keeps its own colour, so tinting the label leaves the outline as it is.
        drawTexture(renderer, m_outline.get(), world, grown,
                    Color4B{m_outlineColor.rgb(), multiplyChannel(m_outlineColor.a, opacity)});
    }
    drawTexture(renderer, m_fill.get(), world, box, Color4B{color, opacity});
}

}  // namespace engine
