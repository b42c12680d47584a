#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// Small text helpers shared by the file readers. Not part of the public engine API.
namespace engine::reader_text {

[[nodiscard]] bool isBlank(char c);
[[nodiscard]] std::string_view trim(std::string_view text);

// A whole integer: optional sign, decimal digits or "0x" and hex digits, nothing else
// (no blanks). nullopt when malformed or outside 64 bits.
[[nodiscard]] std::optional<std::int64_t> parseInteger(std::string_view text);
// A whole real in the C locale's notation ("1.5", "-2e3", "inf", "nan"); nullopt otherwise.
[[nodiscard]] std::optional<double> parseReal(std::string_view text);

// The 1-based line of the byte at `offset` in `text` (clamped to the text).
[[nodiscard]] int lineAt(std::string_view text, std::ptrdiff_t offset);

// Whether `text` can be XML at all: its first character after blanks (and a UTF-8 byte-order
// mark) is '<', or it starts like UTF-16 or UTF-32 text. Lets readers refuse arbitrary bytes
// before the XML parser copies and converts all of them.
[[nodiscard]] bool mayBeXml(std::string_view text);

// `text` cut to at most `limit` bytes with "..." appended when cut, for error messages.
[[nodiscard]] std::string excerpt(std::string_view text, std::size_t limit = 40);

}  // namespace engine::reader_text
