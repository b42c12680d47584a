/*
 * Looks up glyphs and kerning pairs in a loaded font.
 */
#include "engine/BitmapFontData.h"

namespace engine {

const BitmapFontGlyph* BitmapFontData::glyph(std::uint32_t id) const {
    const auto found = glyphs.find(id);
    return found == glyphs.end() ? nullptr : &found->second;
}

// The order of the pair matters, and an unlisted pair gives 0.
int BitmapFontData::kerning(std::uint32_t first, std::uint32_t second) const {
    const auto found = kernings.find(kerningKey(first, second));
    return found == kernings.end() ? 0 : found->second;
}

}  // namespace engine
