/*
 * Byte-level parsing and diagnostics helpers that work on borrowed text. The number parsers
 * succeed when the whole input has been consumed and otherwise return an empty optional, so a
 * caller that tolerates blanks trims first. The remaining functions judge whether input resembles
 * XML, turn a parser's byte offset into a line number, and shorten input for messages. There is no
 * shared state, and views returned by trimming point into the caller's buffer.
 */
#include "ReaderText.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <system_error>

namespace engine::reader_text {

bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

std::string_view trim(std::string_view text) {
    while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
    return text;
}

std::optional<std::int64_t> parseInteger(std::string_view text) {
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    int base = 10;
    // Requiring more than two characters leaves a bare "0x" in base 10, where parsing stops at the
    // 'x' and fails the end check.
    if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        base = 16;
        text.remove_prefix(2);
    }
    // from_chars takes no sign for unsigned types, but guard a second sign explicitly.
    if (text.empty() || text.front() == '+' || text.front() == '-') return std::nullopt;
    std::uint64_t magnitude = 0;
    const char* end = text.data() + text.size();
    const auto result = std::from_chars(text.data(), end, magnitude, base);
    if (result.ec != std::errc() || result.ptr != end) return std::nullopt;
    // The magnitude is parsed unsigned because the negative range reaches one further than the
    // positive one. "-9223372036854775808" gives kMaxPositive + 1, which cannot be negated as a
    // signed value and is therefore returned as min() directly.
    constexpr auto kMaxPositive =
        static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max());
    if (negative) {
        if (magnitude > kMaxPositive + 1) return std::nullopt;
        if (magnitude == kMaxPositive + 1) return std::numeric_limits<std::int64_t>::min();
        return -static_cast<std::int64_t>(magnitude);
    }
    if (magnitude > kMaxPositive) return std::nullopt;
    return static_cast<std::int64_t>(magnitude);
}

std::optional<double> parseReal(std::string_view text) {
    // from_chars does not accept a leading '+', so one is removed here; a second one is refused
    // below.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty() || text.front() == '+') return std::nullopt;
    double value = 0;
    const char* end = text.data() + text.size();
    const auto result = std::from_chars(text.data(), end, value);
    if (result.ec != std::errc() || result.ptr != end) return std::nullopt;
    return value;
}

bool mayBeXml(std::string_view text) {
    constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";
    if (text.size() >= 2) {
        const auto a = static_cast<unsigned char>(text[0]);
        const auto b = static_cast<unsigned char>(text[1]);
        // UTF-16 and UTF-32 byte-order marks, or a '<' with zero bytes beside it.
        if ((a == 0xFE && b == 0xFF) || (a == 0xFF && b == 0xFE) || (a == 0 && b == 0) ||
            (a == 0 && b == '<') || (a == '<' && b == 0)) {
            return true;
        }
    }
    if (text.substr(0, kUtf8Bom.size()) == kUtf8Bom) text.remove_prefix(kUtf8Bom.size());
    text = trim(text);
    return !text.empty() && text.front() == '<';
}

int lineAt(std::string_view text, std::ptrdiff_t offset) {
    const std::size_t stop =
        offset < 0 ? 0 : std::min(text.size(), static_cast<std::size_t>(offset));
    return 1 + static_cast<int>(std::count(text.begin(),
                                           text.begin() + static_cast<std::ptrdiff_t>(stop), '\n'));
}

std::string excerpt(std::string_view text, std::size_t limit) {
    std::string out;
    for (std::size_t i = 0; i < text.size() && i < limit; ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        // Control bytes become '?' so that a message stays on one line; bytes from 0x80 up pass
        // through unchanged.
        out += (c < 0x20 || c == 0x7f) ? '?' : static_cast<char>(c);
    }
    if (text.size() > limit) out += "...";
    return out;
}

}  // namespace engine::reader_text
