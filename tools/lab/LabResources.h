#pragma once

#include <string>

// The Resources folder the lab reads: $FRUIT_RESOURCES when set (a designer's working copy,
// the same variable the game reads), else the source tree's.
[[nodiscard]] std::string labResourceRoot();
// Readies the engine's files for the game: its picture codecs and labResourceRoot().
void useLabResources();
