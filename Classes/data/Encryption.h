#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// Base64 (RFC 4648, standard alphabet, "=" padding) for the encoded save slots.
class Encryption {
public:
    Encryption() = delete;

    [[nodiscard]] static std::string base64Encode(const unsigned char* bytes, std::size_t length);
    [[nodiscard]] static std::string Encode(std::string_view text);

    // Reads characters up to the end, the first "=" or the first character outside the
    // alphabet, whichever comes first, and ignores the rest. A final group of 2 or 3
    // characters yields 1 or 2 bytes; a lone final character yields nothing.
    [[nodiscard]] static std::string base64Decode(std::string_view text);
    [[nodiscard]] static std::string Decode(std::string_view text);
};
