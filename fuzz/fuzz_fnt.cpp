// Any bytes given to the bitmap-font reader: no crash, no leak, an error text on failure and
// glyphs that only name pages the font has.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/BitmapFontData.h"
#include "engine/Log.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::log::setSink([](engine::log::Level, std::string_view) {});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto result = engine::readBitmapFont(
        std::string_view(reinterpret_cast<const char*>(data), size), "fonts");
    if (!result.font) {
        if (result.error.empty()) __builtin_trap();
        return 0;
    }
    const engine::BitmapFontData& font = *result.font;
    for (const auto& [id, glyph] : font.glyphs) {
        if (glyph.id != id || font.glyph(id) != &glyph) __builtin_trap();
        if (glyph.page < 0 || static_cast<std::size_t>(glyph.page) >= font.pages.size())
            __builtin_trap();
        (void)font.kerning(id, 65);
    }
    return 0;
}
