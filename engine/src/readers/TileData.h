#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// Decoders for the tile data of a map layer. Each returns false with a short reason in
// `error` (no layer name: the caller adds it). All run in time linear in their input.
namespace engine::tile_data {

enum class Compression { None, Zlib, Gzip };

// Standard base64; blanks anywhere are ignored, the closing '=' padding may be left out.
[[nodiscard]] bool decodeBase64(std::string_view text, std::string& out, std::string& error);

// Inflates a zlib or gzip stream that must produce exactly `expected` bytes.
[[nodiscard]] bool inflateExactly(std::string_view compressed, Compression kind,
                                  std::size_t expected, std::string& out, std::string& error);

// `bytes` as little-endian 32-bit GIDs; its size must be `expected` * 4.
[[nodiscard]] bool gidsFromBytes(std::string_view bytes, std::size_t expected,
                                 std::vector<std::uint32_t>& out, std::string& error);

// Comma-separated unsigned 32-bit GIDs (blanks and line breaks anywhere, one trailing comma
// tolerated); exactly `expected` of them.
[[nodiscard]] bool parseCsvGids(std::string_view text, std::size_t expected,
                                std::vector<std::uint32_t>& out, std::string& error);

}  // namespace engine::tile_data
