/*
 * Plain 8-bit colour values, opaque white by default, with conversion between the two types and a
 * channel product in which 255 leaves the other factor unchanged.
 */
#pragma once

#include <cstdint>

namespace engine {

struct Color3B {
    std::uint8_t r = 255, g = 255, b = 255;
    constexpr bool operator==(const Color3B&) const = default;
    static constexpr Color3B white() { return {255, 255, 255}; }
    static constexpr Color3B black() { return {0, 0, 0}; }
};

struct Color4B {
    std::uint8_t r = 255, g = 255, b = 255, a = 255;
    constexpr bool operator==(const Color4B&) const = default;
    // Needed because the constructors below suppress the implicit default one.
    constexpr Color4B() = default;
    constexpr Color4B(std::uint8_t r_, std::uint8_t g_, std::uint8_t b_, std::uint8_t a_)
        : r(r_), g(g_), b(b_), a(a_) {}
    constexpr Color4B(Color3B c, std::uint8_t a_) : r(c.r), g(c.g), b(c.b), a(a_) {}
    [[nodiscard]] constexpr Color3B rgb() const { return {r, g, b}; }
};

// Multiplies two 8-bit channels as fractions of 255, rounding to nearest.
constexpr std::uint8_t multiplyChannel(std::uint8_t a, std::uint8_t b) {
    // The product is computed as int, so 255 * 255 cannot overflow; adding 127 rounds: 100 * 130
    // gives 13127 / 255 = 51, not 50.
    return static_cast<std::uint8_t>((a * b + 127) / 255);
}

}  // namespace engine
