/*
 * Turns the text or bytes of a tile layer into 32-bit GIDs. Base64 input passes through decoding,
 * optional inflation and then little-endian assembly, while CSV goes straight from text to GIDs.
 * The expected tile count comes from the caller and limits both the inflated output and the number
 * of CSV entries accepted. On failure the output may hold partial results, so callers must check
 * the return value before using it.
 */
#include "TileData.h"

#include <zlib.h>

#include <array>
#include <limits>

#include "ReaderText.h"

namespace engine::tile_data {

namespace {

constexpr int kZlibWindowBits = 15;
constexpr int kGzipWindowBits = 16 + 15;  // zlib's convention: +16 selects the gzip wrapper
// Held in 64 bits so that the CSV accumulator can be compared with it before narrowing.
constexpr std::uint64_t kMaxGid = std::numeric_limits<std::uint32_t>::max();

// Maps a byte to its 6-bit value, or to -1 outside the alphabet: 'A' gives 0 and '/' gives 63. It
// is indexed through unsigned char because a plain char may be negative.
constexpr std::array<std::int8_t, 256> makeBase64Table() {
    std::array<std::int8_t, 256> table{};
    for (auto& entry : table) entry = -1;
    constexpr std::string_view kAlphabet =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    for (std::size_t i = 0; i < kAlphabet.size(); ++i) {
        table[static_cast<unsigned char>(kAlphabet[i])] = static_cast<std::int8_t>(i);
    }
    return table;
}
constexpr auto kBase64 = makeBase64Table();

std::string sizeMismatch(std::size_t found, std::size_t expected, const char* unit) {
    return "holds " + std::to_string(found) + " " + unit + ", expected " + std::to_string(expected);
}

}  // namespace

bool decodeBase64(std::string_view text, std::string& out, std::string& error) {
    out.clear();
    out.reserve(text.size() / 4 * 3);
    std::uint32_t bits = 0;
    int pending = 0;  // 6-bit groups collected in `bits`
    int padding = 0;
    for (char c : text) {
        if (reader_text::isBlank(c)) continue;
        if (c == '=') {
            ++padding;
            continue;
        }
        const std::int8_t sextet = kBase64[static_cast<unsigned char>(c)];
        // Padding may only be followed by blanks or more '='. A data character after it is an
        // error even when it belongs to the alphabet.
        if (sextet < 0 || padding > 0) {
            error = padding > 0
                        ? "base64 data continues after its padding"
                        : "base64 data holds the character '" + reader_text::excerpt({&c, 1}) + "'";
            return false;
        }
        // Four sextets make 24 bits, emitted from the high byte down. "TWFu" has the values 19,
        // 22, 5 and 46, which combine to 0x4D616E, the bytes of "Man".
        bits = (bits << 6) | static_cast<std::uint32_t>(sextet);
        if (++pending == 4) {
            out += static_cast<char>((bits >> 16) & 0xFF);
            out += static_cast<char>((bits >> 8) & 0xFF);
            out += static_cast<char>(bits & 0xFF);
            bits = 0;
            pending = 0;
        }
    }
    // A final group of 2 or 3 sextets carries 1 or 2 bytes; a lone sextet carries none.
    if (pending == 1 || padding > 2 || (padding > 0 && pending + padding != 4)) {
        error = "base64 data is truncated";
        return false;
    }
    // Two sextets hold 12 bits, of which the low 4 are filler: "TQ" is 19 * 64 + 16 = 1232, and
    // shifting right by 4 gives 77, 'M'. Three sextets hold 18 bits with 2 filler bits.
    if (pending == 2) out += static_cast<char>((bits >> 4) & 0xFF);
    if (pending == 3) {
        out += static_cast<char>((bits >> 10) & 0xFF);
        out += static_cast<char>((bits >> 2) & 0xFF);
    }
    return true;
}

// Makes a single inflate call into a buffer of fixed size, so memory use follows `expected` and
// not what the stream claims. Any kind other than Gzip is read as zlib; callers with uncompressed
// data must bypass this function.
bool inflateExactly(std::string_view compressed, Compression kind, std::size_t expected,
                    std::string& out, std::string& error) {
    const char* name = kind == Compression::Gzip ? "gzip" : "zlib";
    z_stream stream{};
    if (inflateInit2(&stream, kind == Compression::Gzip ? kGzipWindowBits : kZlibWindowBits) !=
        Z_OK) {
        error = std::string("cannot start ") + name + " decompression";
        return false;
    }
    // One spare byte shows a stream that would produce more than expected.
    out.assign(expected + 1, '\0');
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(compressed.data()));
    stream.avail_in = static_cast<uInt>(compressed.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = static_cast<uInt>(out.size());
    const int status = inflate(&stream, Z_FINISH);
    const std::size_t produced = stream.total_out;
    inflateEnd(&stream);
    // Both conditions are needed: the stream must have reached its end marker, and it must have
    // filled exactly the expected size. The resize then drops the spare byte.
    if (status == Z_STREAM_END && produced == expected) {
        out.resize(expected);
        return true;
    }
    // Tested before the status, because a full buffer also ends in Z_BUF_ERROR. With that case
    // gone, Z_BUF_ERROR below means the input ran out first.
    if (produced > expected) {
        error = std::string(name) + " data decompresses to more than " + std::to_string(expected) +
                " bytes";
    } else if (status == Z_STREAM_END) {
        error = std::string(name) + " data decompresses to " + std::to_string(produced) +
                " bytes, expected " + std::to_string(expected);
    } else if (status == Z_BUF_ERROR) {
        error = std::string(name) + " data is truncated";
    } else {
        error = std::string(name) + " data is damaged" +
                (stream.msg ? std::string(" (") + stream.msg + ")" : "");
    }
    return false;
}

bool gidsFromBytes(std::string_view bytes, std::size_t expected, std::vector<std::uint32_t>& out,
                   std::string& error) {
    if (bytes.size() != expected * 4) {
        error = "data " + sizeMismatch(bytes.size(), expected * 4, "bytes");
        return false;
    }
    out.resize(expected);
    for (std::size_t i = 0; i < expected; ++i) {
        const auto* p = reinterpret_cast<const unsigned char*>(bytes.data()) + i * 4;
        // Assembling by shifts gives the same result on any host byte order and needs no
        // alignment. The bytes 01 00 00 80 become 0x80000001.
        out[i] = static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
                 (static_cast<std::uint32_t>(p[2]) << 16) |
                 (static_cast<std::uint32_t>(p[3]) << 24);
    }
    return true;
}

// Alternates between a number and a comma, skipping blanks around both. Signs and hex digits are
// refused because only '0' to '9' are consumed.
bool parseCsvGids(std::string_view text, std::size_t expected, std::vector<std::uint32_t>& out,
                  std::string& error) {
    out.clear();
    out.reserve(expected);
    std::size_t i = 0;
    const auto skipBlanks = [&] {
        while (i < text.size() && reader_text::isBlank(text[i])) ++i;
    };
    skipBlanks();
    while (i < text.size()) {
        const std::size_t start = i;
        std::uint64_t gid = 0;
        while (i < text.size() && text[i] >= '0' && text[i] <= '9') {
            gid = gid * 10 + static_cast<std::uint64_t>(text[i] - '0');
            // Stopping at the first excess keeps the accumulator far below 64-bit overflow,
            // however long the digit run is.
            if (gid > kMaxGid) break;
            ++i;
        }
        if (i == start || gid > kMaxGid) {
            // The offending token, looked at no further than an error message shows.
            constexpr std::size_t kShown = 41;
            std::size_t end = start;
            while (end < text.size() && end - start < kShown && text[end] != ',' &&
                   !reader_text::isBlank(text[end])) {
                ++end;
            }
            error = "CSV data holds '" +
                    reader_text::excerpt(text.substr(start, std::max(end, start + 1) - start)) +
                    "' where a tile id belongs";
            return false;
        }
        // Checked before the push, so excess input is refused without growing the vector past
        // `expected`.
        if (out.size() == expected) {
            error = "CSV data holds more than " + std::to_string(expected) + " tiles";
            return false;
        }
        out.push_back(static_cast<std::uint32_t>(gid));
        skipBlanks();
        if (i < text.size()) {
            if (text[i] != ',') {
                error = "CSV data holds '" + reader_text::excerpt(text.substr(i, 1)) +
                        "' where a comma belongs";
                return false;
            }
            // After a final comma the loop simply ends, so "1,2," yields two tiles.
            ++i;
            skipBlanks();
        }
    }
    if (out.size() != expected) {
        error = "CSV data " + sizeMismatch(out.size(), expected, "tiles");
        return false;
    }
    return true;
}

}  // namespace engine::tile_data
