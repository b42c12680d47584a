/*
 * Turns bytes into base64 text and back, using one alphabet for both directions. Encoding packs
 * three bytes into four characters and pads the last group; decoding looks characters up in a
 * reverse table built from that alphabet at compile time and gathers them four at a time. Encode
 * and Decode are thin wrappers over the byte-level functions. No state is kept between calls.
 */
#include "data/Encryption.h"

#include <array>
#include <cstdint>

namespace {

constexpr std::string_view kAlphabet =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr char kPad = '=';
constexpr int kNotInAlphabet = -1;

constexpr std::array<int, 256> makeDecodeTable() {
    std::array<int, 256> table{};
    // Zero cannot mark a foreign character, because it is the value of "A".
    for (auto& entry : table) entry = kNotInAlphabet;
    for (std::size_t i = 0; i < kAlphabet.size(); ++i) {
        table[static_cast<unsigned char>(kAlphabet[i])] = static_cast<int>(i);
    }
    return table;
}

constexpr std::array<int, 256> kDecodeTable = makeDecodeTable();

}  // namespace

std::string Encryption::base64Encode(const unsigned char* bytes, std::size_t length) {
    std::string out;
    // The exact final length: each started group of three bytes takes four characters, so 4 bytes
    // give 8.
    out.reserve((length + 2) / 3 * 4);
    std::size_t i = 0;
    for (; i + 3 <= length; i += 3) {
        const std::uint32_t group = (bytes[i] << 16) | (bytes[i + 1] << 8) | bytes[i + 2];
        out += kAlphabet[(group >> 18) & 0x3f];
        out += kAlphabet[(group >> 12) & 0x3f];
        out += kAlphabet[(group >> 6) & 0x3f];
        out += kAlphabet[group & 0x3f];
    }
    const std::size_t rest = length - i;
    // One byte is 8 bits, filled up with zeros to the 12 bits of two characters: "M" becomes
    // "TQ==". Two bytes fill three characters in the same way.
    if (rest == 1) {
        const std::uint32_t group = bytes[i] << 16;
        out += kAlphabet[(group >> 18) & 0x3f];
        out += kAlphabet[(group >> 12) & 0x3f];
        out += kPad;
        out += kPad;
    } else if (rest == 2) {
        const std::uint32_t group = (bytes[i] << 16) | (bytes[i + 1] << 8);
        out += kAlphabet[(group >> 18) & 0x3f];
        out += kAlphabet[(group >> 12) & 0x3f];
        out += kAlphabet[(group >> 6) & 0x3f];
        out += kPad;
    }
    return out;
}

std::string Encryption::Encode(std::string_view text) {
    return base64Encode(reinterpret_cast<const unsigned char*>(text.data()), text.size());
}

std::string Encryption::base64Decode(std::string_view text) {
    std::string out;
    out.reserve(text.size() / 4 * 3 + 2);
    std::uint32_t group = 0;
    int count = 0;
    for (const char c : text) {
        // The cast keeps the index within 0 to 255 where char is signed.
        const int value = kDecodeTable[static_cast<unsigned char>(c)];
        if (value == kNotInAlphabet) break;  // "=" is outside the alphabet too
        group = (group << 6) | static_cast<std::uint32_t>(value);
        if (++count == 4) {
            out += static_cast<char>((group >> 16) & 0xff);
            out += static_cast<char>((group >> 8) & 0xff);
            out += static_cast<char>(group & 0xff);
            group = 0;
            count = 0;
        }
    }
    // Two characters carry 12 bits, of which the low 4 are filler, hence the shift by 4: "TQ"
    // gives 1232, and 1232 >> 4 is 77, "M". Three characters carry 18 bits with 2 of filler.
    if (count == 2) {
        out += static_cast<char>((group >> 4) & 0xff);
    } else if (count == 3) {
        out += static_cast<char>((group >> 10) & 0xff);
        out += static_cast<char>((group >> 2) & 0xff);
    }
    return out;
}

std::string Encryption::Decode(std::string_view text) { return base64Decode(text); }
