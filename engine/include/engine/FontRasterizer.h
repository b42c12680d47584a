#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/Geometry.h"
#include "engine/Image.h"

namespace engine {

enum class TextAlignment { Left, Center, Right };

// How a text is laid out: lines break at '\n' and, when maxWidth > 0, between words so that
// no line is wider than maxWidth pixels (a single word wider than that gets a line of its own).
struct TextLayout {
    float pointSize = 12;
    float maxWidth = 0;  // 0: break only at '\n'
    TextAlignment alignment = TextAlignment::Left;
    int outline = 0;  // > 0: the glyphs are grown by this many pixels on every side
};

// Turns UTF-8 text into pixels with a TTF font file. Installed by the backend at start-up;
// called on the engine thread only.
class FontRasterizer {
public:
    virtual ~FontRasterizer() = default;

    // White glyphs with coverage in alpha, so the drawing colour tints them. An empty text
    // gives an empty image; nullopt (and one log line) when the font cannot be opened.
    [[nodiscard]] virtual std::optional<Image> renderText(const std::string& fontPath,
                                                          std::string_view utf8,
                                                          const TextLayout& layout) = 0;
    // The size renderText would give, without rendering.
    [[nodiscard]] virtual std::optional<Size> measure(const std::string& fontPath,
                                                      std::string_view utf8,
                                                      const TextLayout& layout) = 0;

    static void install(FontRasterizer* rasterizer);  // not owned; must outlive its use
    [[nodiscard]] static FontRasterizer* installed();
};

}  // namespace engine
