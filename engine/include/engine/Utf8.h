#pragma once

#include <cstddef>
#include <string_view>

namespace engine::utf8 {

// U+FFFD, what a reader of text puts in place of bytes that are not UTF-8.
inline constexpr char32_t kReplacement = 0xFFFD;

// The UTF-8 sequence that starts at `text[at]` (`at` < text.size()).
struct Sequence {
    // Its bytes: a lead byte and as many continuation bytes as the lead announces. 0 when the
    // bytes there form no sequence: a continuation or F8..FF byte where a lead should be, or
    // a sequence cut short by the end of the text or by a byte that does not continue it.
    std::size_t length = 0;
    // The code point its bits spell (valid when length > 0).
    char32_t codePoint = 0;
    // Also in shortest form, not a surrogate and at most U+10FFFF: well-formed UTF-8 as the
    // standard defines it.
    bool wellFormed = false;
};

// One decoder for every reader of UTF-8 in the program. Strict readers take a sequence only
// when it is well-formed; a reader may accept any complete sequence (a bitmap label shows
// what the bits say). Either way, bytes not taken are replaced one by one.
[[nodiscard]] Sequence decode(std::string_view text, std::size_t at);

}  // namespace engine::utf8
