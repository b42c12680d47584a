#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/FontRasterizer.h"

struct _TTF_Font;

namespace engine {

// Text through SDL_ttf. Font files are read through FileUtils (the asset source) and kept in
// memory; fonts stay open, one per file and whole point size, until the rasterizer goes.
// Measuring and rendering share one line-breaking pass, so a label's headless size is the
// size of what a window would show.
class SdlFontRasterizer final : public FontRasterizer {
public:
    SdlFontRasterizer();
    ~SdlFontRasterizer() override;
    SdlFontRasterizer(const SdlFontRasterizer&) = delete;
    SdlFontRasterizer& operator=(const SdlFontRasterizer&) = delete;

    [[nodiscard]] std::optional<Image> renderText(const std::string& fontPath,
                                                  std::string_view utf8,
                                                  const TextLayout& layout) override;
    [[nodiscard]] std::optional<Size> measure(const std::string& fontPath, std::string_view utf8,
                                              const TextLayout& layout) override;

private:
    struct Line {
        std::string text;
        int width = 0;
    };
    struct Block {
        std::vector<Line> lines;
        int width = 0;   // of the widest line, outline excluded
        int height = 0;  // outline excluded
    };
    _TTF_Font* font(const std::string& path, float pointSize);
    // The file's bytes, read once; null when it cannot be read.
    const std::vector<std::uint8_t>* fontFile(const std::string& path);
    [[nodiscard]] Block layOut(_TTF_Font* font, std::string_view utf8, float maxWidth) const;
    void breakParagraph(_TTF_Font* font, std::string_view paragraph, float maxWidth,
                        std::vector<Line>& out) const;

    bool m_ready = false;
    std::map<std::string, std::vector<std::uint8_t>> m_files;  // outlive m_fonts, which read them
    std::map<std::pair<std::string, int>, _TTF_Font*> m_fonts;
    std::set<std::pair<std::string, int>> m_failed;  // logged once
};

}  // namespace engine
