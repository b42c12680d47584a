/*
 * Decodes the UTF-8 sequence that starts at one position and tells whether it is well formed. `at`
 * must lie inside the text, as the lead byte is read unchecked.
 */
#include "engine/Utf8.h"

namespace engine::utf8 {

Sequence decode(std::string_view text, std::size_t at) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char lead = byte(at);
    Sequence sequence;
    char32_t minimum = 0;
    if (lead < 0x80) {
        return {1, lead, true};
    } else if ((lead & 0xE0) == 0xC0) {
        sequence.length = 2, sequence.codePoint = lead & 0x1F, minimum = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        sequence.length = 3, sequence.codePoint = lead & 0x0F, minimum = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        sequence.length = 4, sequence.codePoint = lead & 0x07, minimum = 0x10000;
    } else {
        return {};
    }
    // A sequence cut off by the end of the text is refused before its later bytes are read.
    if (at + sequence.length > text.size()) return {};
    for (std::size_t k = 1; k < sequence.length; ++k) {
        if ((byte(at + k) & 0xC0) != 0x80) return {};
        sequence.codePoint = (sequence.codePoint << 6) | (byte(at + k) & 0x3F);
    }
    const char32_t c = sequence.codePoint;
    // Refuses overlong forms, surrogates and values past Unicode's end: C0 80 decodes to 0, below
    // the two-byte minimum 0x80.
    sequence.wellFormed = c >= minimum && c <= 0x10FFFF && !(c >= 0xD800 && c <= 0xDFFF);
    return sequence;
}

}  // namespace engine::utf8
