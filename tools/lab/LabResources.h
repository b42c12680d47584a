#pragma once

#include <string>

// The Resources the lab reads: $FRUIT_RESOURCES when set (a designer's working copy, or a .zip
// archive as scripts/pack-resources makes; the same variable the game reads), else the source
// tree's folder.
[[nodiscard]] std::string labResourceRoot();
// Readies the engine's files for the game: its picture codecs and labResourceRoot(). False,
// with one log line naming it, when an archive cannot be opened (the command then ends with
// kFailure).
[[nodiscard]] bool useLabResources();
