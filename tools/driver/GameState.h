#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The game's state as the script driver writes it (docs/driver.md): one JSON object with
// "frame", "scene", "dialogs" (front-most last), "touchables", "labels" (the text shown, with
// its box, front-most last), "tutorial" (the running step and its lit rectangles, or null),
// "store" (as `fruit-lab store
// --json` prints it), "board" (as `fruit-lab board --json` prints it, on the play scene, else
// null) and "sent" (the bridge messages sent so far, in order, as sent).
[[nodiscard]] std::string gameStateJson(const std::vector<std::string>& sent, std::uint32_t seed);
// Writes it to `file`; false (one log line) when the file cannot be written.
bool writeGameState(const std::string& file, const std::vector<std::string>& sent, std::uint32_t seed);
