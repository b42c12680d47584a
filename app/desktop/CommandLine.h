#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// The desktop program's options.
struct CommandLine {
    bool help = false;  // --help was given: print commandLineHelp() and stop
    bool headless = false;
    std::uint64_t frames = 0;  // 0: run until the window closes
    std::string screenshot;    // PNG written after `frames` frames (120 when frames is 0)
    std::string dataDir;       // writable folder; AppDelegate::openFiles chooses when empty
    std::optional<std::uint32_t> seed;
    int level = 0;             // 0: start at the loading scene
    bool demo = false;         // the engine's demo scene instead of the game
    bool refusePurchases = false;
    bool pendingPurchases = false;  // purchase replies held back until the next start
    std::string socialProfile;
    std::string record;  // replay file to write
    std::string replay;  // replay file to play back (its level and seed win)
    bool showFps = false;  // the engine's frame-statistics display
    std::string script;     // game script to play (docs/driver.md)
    std::string dumpState;  // the state JSON written when the program ends
    int width = 450;
    int height = 720;
};

struct CommandLineResult {
    CommandLine options;
    std::string error;  // one line, empty when the arguments were understood
};

// Reads the program's arguments by its one option table.
[[nodiscard]] CommandLineResult parseCommandLine(const std::vector<std::string>& args);
// The --help text, made from the same table.
[[nodiscard]] std::string commandLineHelp();
