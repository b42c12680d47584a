#pragma once

#include <optional>
#include <ostream>
#include <string>
#include <string_view>

#include "engine/UserDefault.h"
#include "toolkit/Json.h"

// The player store as QA reads it: every plain key, and every encoded slot raw and decoded
// with its marker checked. `fruit-lab store` prints it; the game's script driver puts the
// JSON form into its state.

// The slot number of a key "data0" to "data21", or nullopt for a plain key.
[[nodiscard]] std::optional<int> storeSlotOf(std::string_view key);
// {"file", "keys": {KEY: VALUE}, "slots": [{"key", "slot", "name", "raw", "decoded",
// "marker", "marker_ok", "value"}]}, on one line.
[[nodiscard]] std::string storeJson(const engine::UserDefault& store);
[[nodiscard]] toolkit::Json storeValue(const engine::UserDefault& store);
void printStoreText(const engine::UserDefault& store, std::ostream& out);
