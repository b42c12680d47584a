/*
 * Breaks UTF-8 text into lines, measures them, and renders them to a white image whose alpha holds
 * the glyph coverage. Measuring and rendering both fetch a cached font and lay the text out in the
 * same way; rendering then draws each line with SDL_ttf and merges it into the image. Cached fonts
 * are shared between calls and carry their outline setting with them, so layout relies on that
 * setting being 0 whenever no line is being rendered.
 */
#include "SdlFontRasterizer.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

#include "engine/FileUtils.h"
#include "engine/Log.h"

namespace engine {
namespace {

// SDL_ttf counts the font's current outline in the size, so this gives the plain width only while
// the outline is 0. Empty text is answered without asking SDL_ttf.
int textWidth(TTF_Font* font, const std::string& text) {
    if (text.empty()) return 0;
    int w = 0, h = 0;
    TTF_SizeUTF8(font, text.c_str(), &w, &h);
    return w;
}

int lineX(TextAlignment alignment, int blockWidth, int lineWidth) {
    switch (alignment) {
        case TextAlignment::Left:
            return 0;
        case TextAlignment::Center:
            return (blockWidth - lineWidth) / 2;
        case TextAlignment::Right:
            return blockWidth - lineWidth;
    }
    return 0;
}

// Lays the coverage of a rendered line into `image` at (x, y), keeping the stronger alpha
// where glyph boxes overlap.
void blitCoverage(SDL_Surface* line, Image& image, int x, int y) {
    // RGBA32 puts alpha in the fourth byte on every platform, which the copy below relies on. The
    // converted surface is freed here; `line` stays the caller's.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(line, SDL_PIXELFORMAT_RGBA32, 0);
    if (!rgba) return;
    SDL_LockSurface(rgba);
    for (int row = 0; row < rgba->h; ++row) {
        const int ty = y + row;
        if (ty < 0 || ty >= image.height) continue;
        // Rows are `pitch` bytes apart, which may be more than four times the width.
        const auto* src = static_cast<const std::uint8_t*>(rgba->pixels) +
                          static_cast<std::ptrdiff_t>(row) * rgba->pitch;
        for (int col = 0; col < rgba->w; ++col) {
            const int tx = x + col;
            if (tx < 0 || tx >= image.width) continue;
            std::uint8_t* dst = &image.rgba[(static_cast<std::size_t>(ty) * image.width + tx) * 4];
            dst[3] = std::max(dst[3], src[col * 4 + 3]);
        }
    }
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
}

}  // namespace

SdlFontRasterizer::SdlFontRasterizer() {
    m_ready = TTF_WasInit() > 0 || TTF_Init() == 0;
    if (!m_ready) log::error("cannot start the font rasterizer: %s", TTF_GetError());
}

SdlFontRasterizer::~SdlFontRasterizer() {
    // The fonts must close before TTF_Quit, and while m_files still holds the bytes they read;
    // members are destroyed only after this body ends.
    for (auto& [key, font] : m_fonts) TTF_CloseFont(font);
    if (m_ready) TTF_Quit();
}

// Returns the open font for the path and the size rounded to a whole point, at least 1: 17.6 and
// 18 share one font, 0.2 becomes 1. A key that failed once returns null from then on without
// another try. The font stays owned by m_fonts, so callers must not close it.
TTF_Font* SdlFontRasterizer::font(const std::string& path, float pointSize) {
    if (!m_ready) return nullptr;
    const std::pair<std::string, int> key{path,
                                          std::max(1, static_cast<int>(std::lround(pointSize)))};
    if (auto it = m_fonts.find(key); it != m_fonts.end()) return it->second;
    if (m_failed.count(key)) return nullptr;
    TTF_Font* opened = nullptr;
    if (const std::vector<std::uint8_t>* bytes = fontFile(path)) {
        // The font reads its file as it draws: the bytes stay in m_files until the font goes.
        SDL_RWops* stream = SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size()));
        // The 1 hands the stream to SDL_ttf, which closes it with the font, or at once if opening
        // fails.
        if (stream) opened = TTF_OpenFontRW(stream, 1, key.second);
    } else {
        // Gives the log line below a fitting reason in place of whatever error SDL_ttf reported
        // last.
        TTF_SetError("not found");
    }
    if (!opened) {
        log::error("cannot open font %s: %s", path.empty() ? "(none)" : path.c_str(),
                   TTF_GetError());
        m_failed.insert(key);
        return nullptr;
    }
    m_fonts.emplace(key, opened);
    return opened;
}

const std::vector<std::uint8_t>* SdlFontRasterizer::fontFile(const std::string& path) {
    if (path.empty()) return nullptr;
    if (auto it = m_files.find(path); it != m_files.end()) return &it->second;
    std::optional<std::vector<std::uint8_t>> bytes = FileUtils::instance().readBytes(path);
    if (!bytes) return nullptr;
    // A map never moves its elements, so the returned pointer, and the streams reading those
    // bytes, stay valid as more files are added.
    return &m_files.emplace(path, std::move(*bytes)).first->second;
}

void SdlFontRasterizer::breakParagraph(TTF_Font* font, std::string_view paragraph, float maxWidth,
                                       std::vector<Line>& out) const {
    std::string text(paragraph);
    // A maxWidth of zero or less turns wrapping off. An empty paragraph also ends here and adds an
    // empty line, so blank lines keep their height.
    if (maxWidth <= 0 || textWidth(font, text) <= maxWidth) {
        out.push_back({text, textWidth(font, text)});
        return;
    }
    // Greedy: extend the line word by word; break at the last space that still fits.
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t lastFit = std::string::npos;
        std::size_t pos = start;
        // With "aa bb cc" and room for "aa bb", the ends tried are 2, 5 and 8; 8 is too wide, so
        // lastFit stays 5. The next line then starts at 6, after the space.
        for (;;) {
            std::size_t space = text.find(' ', pos + 1);
            std::size_t end = space == std::string::npos ? text.size() : space;
            if (textWidth(font, text.substr(start, end - start)) > maxWidth) break;
            lastFit = end;
            if (end == text.size()) break;
            pos = end;
        }
        std::size_t end = lastFit;
        // Such a word is kept whole and runs past maxWidth. Searching from start + 1 puts `end`
        // beyond `start`, so the outer loop always moves on.
        if (end == std::string::npos || end == start) {  // one word wider than the line
            std::size_t space = text.find(' ', start + 1);
            end = space == std::string::npos ? text.size() : space;
        }
        std::string line = text.substr(start, end - start);
        out.push_back({line, textWidth(font, line)});
        start = end;
        while (start < text.size() && text[start] == ' ') ++start;  // the break eats its spaces
    }
}

SdlFontRasterizer::Block SdlFontRasterizer::layOut(TTF_Font* font, std::string_view utf8,
                                                   float maxWidth) const {
    Block block;
    // Empty text has no lines at all, which the callers turn into a zero size or an empty image.
    if (utf8.empty()) return block;
    std::size_t start = 0;
    for (;;) {
        std::size_t newline = utf8.find('\n', start);
        std::string_view paragraph = utf8.substr(
            start, newline == std::string_view::npos ? std::string_view::npos : newline - start);
        breakParagraph(font, paragraph, maxWidth, block.lines);
        // Tested after the paragraph is added, so text ending in a newline gets a last empty line:
        // "a\n" gives two lines.
        if (newline == std::string_view::npos) break;
        start = newline + 1;
    }
    for (const Line& line : block.lines) block.width = std::max(block.width, line.width);
    const int count = static_cast<int>(block.lines.size());
    // The last line counts with its full height, the others with the line skip: three lines with
    // skip 20 and height 18 give 58.
    block.height = (count - 1) * TTF_FontLineSkip(font) + TTF_FontHeight(font);
    return block;
}

std::optional<Size> SdlFontRasterizer::measure(const std::string& fontPath, std::string_view utf8,
                                               const TextLayout& layout) {
    TTF_Font* f = font(fontPath, layout.pointSize);
    if (!f) return std::nullopt;
    Block block = layOut(f, utf8, layout.maxWidth);
    if (block.lines.empty()) return Size{};
    // The outline grows the block on both sides, so 2 adds 4 to each dimension; a negative outline
    // counts as 0.
    const int grow = 2 * std::max(0, layout.outline);
    return Size{static_cast<float>(block.width + grow), static_cast<float>(block.height + grow)};
}

std::optional<Image> SdlFontRasterizer::renderText(const std::string& fontPath,
                                                   std::string_view utf8,
                                                   const TextLayout& layout) {
    TTF_Font* f = font(fontPath, layout.pointSize);
    if (!f) return std::nullopt;
    Block block = layOut(f, utf8, layout.maxWidth);
    if (block.lines.empty()) return Image{};
    const int outline = std::max(0, layout.outline);
    Image image;
    // Text of nothing but newlines has width 0, so the image is kept at least one pixel wide.
    image.width = std::max(1, block.width + 2 * outline);
    image.height = std::max(1, block.height + 2 * outline);
    // Every pixel is white, even where alpha is 0, so linear filtering at a glyph's edge mixes no
    // dark colour in.
    image.rgba.assign(static_cast<std::size_t>(image.width) * image.height * 4, 255);
    for (std::size_t i = 3; i < image.rgba.size(); i += 4) image.rgba[i] = 0;

    // Set only after layOut(), which needs plain widths, and put back to 0 after the loop, since
    // the next caller gets the same font from the cache. A return added in between would have to
    // reset it too.
    TTF_SetFontOutline(f, outline);
    const SDL_Color white{255, 255, 255, 255};
    const int skip = TTF_FontLineSkip(f);
    for (std::size_t i = 0; i < block.lines.size(); ++i) {
        const Line& line = block.lines[i];
        // An empty line has nothing to render but still takes its place, because y comes from the
        // index.
        if (line.text.empty()) continue;
        SDL_Surface* surface = TTF_RenderUTF8_Blended(f, line.text.c_str(), white);
        if (!surface) continue;
        // An outlined line is 2 * outline larger and starts `outline` further up and left.
        blitCoverage(surface, image, lineX(layout.alignment, block.width, line.width),
                     static_cast<int>(i) * skip);
        SDL_FreeSurface(surface);
    }
    TTF_SetFontOutline(f, 0);
    return image;
}

}  // namespace engine
