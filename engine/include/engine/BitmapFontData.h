#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine {

// One character's picture in a bitmap font: its rectangle on a page and how it is placed.
struct BitmapFontGlyph {
    std::uint32_t id = 0;  // Unicode code point
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    int xOffset = 0;   // from the pen position to the picture's left edge
    int yOffset = 0;   // from the line's top to the picture's top edge
    int xAdvance = 0;  // pen movement after the character
    int page = 0;
};

// A bitmap font as the text .fnt format describes it (BMFont, Hiero and compatible
// generators). Distances are in the pixels of the page pictures.
struct BitmapFontData {
    std::string face;
    int size = 0;
    int lineHeight = 0;
    int base = 0;  // from the line's top to the baseline
    int scaleW = 0;
    int scaleH = 0;
    // Page pictures by page id, resolved against the folder of the .fnt.
    std::vector<std::string> pages;
    std::unordered_map<std::uint32_t, BitmapFontGlyph> glyphs;
    // The generator's picture for characters the font lacks (written as char id=-1), if any.
    std::optional<BitmapFontGlyph> missingGlyph;
    // Kerning amounts keyed by kerningKey(first, second).
    std::unordered_map<std::uint64_t, int> kernings;

    [[nodiscard]] static std::uint64_t kerningKey(std::uint32_t first, std::uint32_t second) {
        return (std::uint64_t{first} << 32) | second;
    }
    // The glyph of a code point, or null when the font has none.
    [[nodiscard]] const BitmapFontGlyph* glyph(std::uint32_t id) const;
    // The extra advance between two neighbouring characters; 0 when the pair has none.
    [[nodiscard]] int kerning(std::uint32_t first, std::uint32_t second) const;
};

struct FontReadResult {
    std::unique_ptr<BitmapFontData> font;  // null when reading failed
    std::string error;                     // why, with the line; empty on success
};

// Reads the text .fnt format: info, common, page, chars, char, kernings and kerning lines;
// unknown lines are logged and skipped, unknown fields ignored. `baseDir` is the folder page
// file names are relative to. Binary and XML .fnt files are refused.
[[nodiscard]] FontReadResult readBitmapFont(std::string_view text, const std::string& baseDir = {});

// Finds `name` through FileUtils and reads it; pages resolve beside the found file. Errors:
// "file not found: NAME", or "NAME: <reason>".
[[nodiscard]] FontReadResult readBitmapFontFile(std::string_view name);

}  // namespace engine
