#include "shell/GameRandom.h"

#include <cassert>
#include <ctime>
#include <random>

namespace {

// std::mt19937 is specified bit for bit by the standard, so a seed gives the same numbers
// on every platform (the standard distributions are not, hence the plain arithmetic below).
std::mt19937& engineState() {
    static std::mt19937 state{5489u};
    return state;
}

std::optional<std::uint32_t>& fixedSeedSlot() {
    static std::optional<std::uint32_t> slot;
    return slot;
}

}  // namespace

void GameRandom::seed(std::uint32_t seed) { engineState().seed(seed); }

void GameRandom::seedFromClock() {
    if (fixedSeedSlot()) {
        seed(*fixedSeedSlot());
        return;
    }
    seed(static_cast<std::uint32_t>(std::time(nullptr)));
}

void GameRandom::setFixedSeed(std::optional<std::uint32_t> seed) { fixedSeedSlot() = seed; }

std::optional<std::uint32_t> GameRandom::fixedSeed() { return fixedSeedSlot(); }

std::int32_t GameRandom::next() { return static_cast<std::int32_t>(engineState()() >> 1); }

float GameRandom::nextFloat() {
    constexpr float kScale = 1.0f / 16777216.0f;  // 2^-24: 24 bits fit a float exactly
    return static_cast<float>(engineState()() >> 8) * kScale;
}

int GameRandom::below(int count) {
    assert(count > 0);
    return next() % count;
}
