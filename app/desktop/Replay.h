#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/Geometry.h"

struct ReplayReadResult;

// A recorded play: what the game was started with, and for every frame its time step and
// the input delivered in it. Written by InputRecorder, played back by InputReplayer; the
// text format is in docs/formats.md ("Replays").
struct Replay {
    struct Input {
        enum class Kind { TouchBegan, TouchMoved, TouchEnded, TouchCancelled, KeyPressed, KeyReleased };
        Kind kind;
        int id = 0;          // touch id or key code
        engine::Vec2 location;
    };
    struct Frame {
        float dt = 0;
        std::vector<Input> inputs;
    };

    int level = 0;  // 0: the normal start
    std::uint32_t seed = 0;
    std::vector<Frame> frames;  // frames[0] is frame 1

    static constexpr const char* kMagic = "fruit-replay 1";

    [[nodiscard]] static ReplayReadResult read(const std::string& path);
    // Reads replay text; errors name `path` and the line.
    [[nodiscard]] static ReplayReadResult parse(const std::string& text, const std::string& path);

    // The header line and one line per item, as the recorder writes them.
    [[nodiscard]] static std::string headerLines(int level, std::uint32_t seed);
    [[nodiscard]] static std::string stepLine(std::uint64_t frame, float dt);
    [[nodiscard]] static std::string inputLine(std::uint64_t frame, const Input& input);
};

struct ReplayReadResult {
    std::optional<Replay> replay;
    std::string error;  // names the file and line
};
