#pragma once

#include <cstdint>
#include <optional>

// The game's one random source. Every random choice of play (dealt pieces, drop aims, the
// flight sides of goal pieces, the reshuffle, super star time, booster sparks) draws from it,
// so a run is repeated exactly by seeding it the same way.
//
// Production seeds it from the clock when a play scene is set up (seedFromClock). Tests and
// tools fix a seed first (setFixedSeed); seedFromClock then uses that seed instead, so a level
// started from the driver or from `fruit --seed S` plays the same every time.
// Engine thread only.
class GameRandom final {
public:
    // Restarts the sequence from `seed`.
    static void seed(std::uint32_t seed);
    // Seeds with the fixed seed when one is set, else with the current time in seconds.
    static void seedFromClock();
    // A seed that seedFromClock() uses instead of the clock; nullopt goes back to the clock.
    static void setFixedSeed(std::optional<std::uint32_t> seed);
    [[nodiscard]] static std::optional<std::uint32_t> fixedSeed();

    // A non-negative pseudo-random integer, 0 to 2^31 - 1.
    [[nodiscard]] static std::int32_t next();
    // Uniform in [0, 1).
    [[nodiscard]] static float nextFloat();
    // Uniform in 0 .. count - 1 (next() modulo count); count must be above 0.
    [[nodiscard]] static int below(int count);
};
