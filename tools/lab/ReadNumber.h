#pragma once

#include <charconv>
#include <string_view>

// True when the whole of `text` is one number of `out`'s type (no spaces, no tail, no sign for
// an unsigned type); `out` is written only then. For the lab's command-line values.
template <class Number>
[[nodiscard]] bool readNumber(std::string_view text, Number& out) {
    const auto result = std::from_chars(text.data(), text.data() + text.size(), out);
    return result.ec == std::errc() && result.ptr == text.data() + text.size();
}
