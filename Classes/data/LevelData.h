#pragma once

#include <cstdint>

// One level's stored record.
struct LevelData {
    bool unlocked = false;
    std::int32_t result = 0;  // stars won, 0 to 3; only ever raised
    std::int32_t best = 0;  // lowest cost of a win (moves or whole seconds); 0 = none yet
};
