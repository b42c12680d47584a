#pragma once

#include <cstdint>

// Slot numbers of the encoded save slots: the slot's store key is "data" followed by the
// number. The scheme covers 0 to 21; only three slots hold anything.
enum EncryptionCode : std::int32_t {
    TOOL_UNLOCK_INFO = 1,  // unlocked boosters
    TOOL_COUNT_INFO = 2,  // booster stock
    STORE_INFO = 3,  // lives, gems, life timer
};
inline constexpr int kEncryptionCodeCount = 22;

// Keys of the lives-and-gems map kept in slot STORE_INFO.
enum StoreType : std::int32_t {
    ENERGY_NUM = 1,  // lives, 0 to 5
    GEMS_NUM = 2,  // gems
    ENERGY_TIME = 3,  // wall-clock second at which the life timer was last reckoned
    ENERGY_COUNT_DOWN = 4,  // seconds then left until the next life; 0 when lives are full
};
