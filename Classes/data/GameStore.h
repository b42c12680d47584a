#pragma once

#include <string_view>

#include "engine/UserDefault.h"

// The first line of the game's store file: the format's name and version. Players' files
// start with it, so it stays as it is.
inline constexpr std::string_view kStoreFirstLine = "fruit-store 1";

// The game's key-value store: the engine's process-wide one, in the game's format.
[[nodiscard]] inline engine::UserDefault& gameStore() {
    return engine::UserDefault::instance(kStoreFirstLine);
}
