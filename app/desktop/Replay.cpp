/*
 * Converts replays to and from a line-based text format. The writing functions each produce
 * complete lines, which a recorder can append as the game runs; parse() reads them back into a
 * vector where frame N is element N - 1. Frame numbers may repeat or skip ahead but not go back,
 * and reading stops at the first bad line with its path and number in the error.
 */
#include "Replay.h"

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "data/DataHandle.h"
#include "engine/FrameLoop.h"

namespace {

// Over four hours at 60 frames a second: a bound on what a short damaged file can make the
// reader hold.
constexpr unsigned long long kMaxFrames = 1'000'000;

// Indexed by the numeric value of Input::Kind, so the order must match the enumerators. The first
// four are touches and the rest keys, which the kind < 4 tests rely on.
constexpr const char* kKindNames[] = {"began", "moved", "ended", "cancelled", "pressed", "released"};

// Floats as hexadecimal text, so a replay steps with exactly the recorded values.
std::string hexFloat(float value) {
    char buffer[48];
    std::snprintf(buffer, sizeof buffer, "%a", static_cast<double>(value));
    return buffer;
}

std::string decimal(double value) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%g", value);
    return buffer;
}

// The whole text must be consumed, and strtof accepts the hexadecimal form hexFloat() writes.
// Empty text needs its own test, because there the end pointer equals the start and would pass as
// fully read.
bool parseFloat(const std::string& text, float& out) {
    char* end = nullptr;
    out = std::strtof(text.c_str(), &end);
    return !text.empty() && end == text.c_str() + text.size();
}

// The level of the header: 0 (the normal start) or a level that exists.
bool parseLevel(const std::string& text, int& out) {
    int level = 0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), level);
    if (result.ec != std::errc() || result.ptr != text.data() + text.size()) return false;
    if (level != 0 && !DataHandle::isLevelNumber(level)) return false;
    out = level;
    return true;
}

}  // namespace

std::string Replay::headerLines(int level, std::uint32_t seed) {
    return std::string(kMagic) + "\nlevel " + std::to_string(level) + "\nseed " + std::to_string(seed) + "\n";
}

std::string Replay::stepLine(std::uint64_t frame, float dt) {
    return std::to_string(frame) + " step " + hexFloat(dt) + "\n";
}

std::string Replay::inputLine(std::uint64_t frame, const Input& input) {
    int kind = static_cast<int>(input.kind);
    // A touch at (1, 2) with id 0 in frame 12 becomes "12 touch began 0 0x1p+0 0x1p+1". Key lines
    // stop after the id, which holds the key code.
    std::string line = std::to_string(frame) + (kind < 4 ? " touch " : " key ") + kKindNames[kind] + " " +
                       std::to_string(input.id);
    if (kind < 4) line += " " + hexFloat(input.location.x) + " " + hexFloat(input.location.y);
    return line + "\n";
}

ReplayReadResult Replay::read(const std::string& path) {
    std::ifstream file(path);
    if (!file) return {std::nullopt, "cannot open " + path};
    std::ostringstream text;
    text << file.rdbuf();
    return parse(text.str(), path);
}

ReplayReadResult Replay::parse(const std::string& text, const std::string& path) {
    std::istringstream in(text);
    Replay replay;
    std::string line;
    int lineNumber = 0;
    auto fail = [&](const std::string& why) {
        return ReplayReadResult{std::nullopt, path + ":" + std::to_string(lineNumber) + ": " + why};
    };
    ++lineNumber;
    if (!std::getline(in, line) || line != kMagic) return fail("not a replay (first line must be \"fruit-replay 1\")");
    while (std::getline(in, line)) {
        ++lineNumber;
        if (line.empty()) continue;
        std::istringstream words(line);
        std::string first, what;
        words >> first;
        // Level and seed lines are accepted anywhere after the first line, and a later one
        // replaces an earlier one.
        if (first == "level") {
            std::string level;
            words >> level;
            if (!parseLevel(level, replay.level))
                return fail("bad level (0 or 1 to " + std::to_string(DataHandle::kLevelCount) + ")");
            continue;
        }
        if (first == "seed") {
            if (!(words >> replay.seed)) return fail("bad seed");
            continue;
        }
        char* end = nullptr;
        unsigned long long frame = std::strtoull(first.c_str(), &end, 10);
        // Zero is refused because the frame is stored at index frame - 1.
        if (first.empty() || *end != '\0' || frame == 0) return fail("a line must start with a frame number");
        // Equality is allowed, since a frame's step and inputs are on separate lines. With three
        // frames held, 3 adds to the last one, 5 grows the vector and leaves frame 4 with default
        // values, and 2 is rejected.
        if (frame < replay.frames.size()) return fail("frames out of order");
        // Has to precede the resize, which allocates every frame up to this number. It also
        // catches "-5", which strtoull wraps to a huge value, and numbers too large to represent.
        if (frame > kMaxFrames) return fail("frame number too far ahead (at most " + std::to_string(kMaxFrames) + ")");
        replay.frames.resize(static_cast<std::size_t>(frame));
        Frame& target = replay.frames[static_cast<std::size_t>(frame) - 1];
        words >> what;
        if (what == "step") {
            std::string dt;
            words >> dt;
            if (!parseFloat(dt, target.dt) || !engine::isFrameTime(target.dt))
                return fail("bad time step (0 to " + decimal(engine::kMaxFrameTime) + " seconds)");
        } else if (what == "touch" || what == "key") {
            std::string kindName;
            Input input{};
            words >> kindName >> input.id;
            int kind = -1;
            for (int k = 0; k < 6; ++k)
                if (kindName == kKindNames[k]) kind = k;
            // The middle test rejects a mismatch such as "touch pressed" or "key began". The
            // stream has failed if the id is missing or not a number.
            if (kind < 0 || (what == "touch") != (kind < 4) || words.fail()) return fail("bad input");
            input.kind = static_cast<Input::Kind>(kind);
            if (what == "touch") {
                std::string x, y;
                words >> x >> y;
                // A missing coordinate leaves its string empty, which parseFloat() refuses.
                if (!parseFloat(x, input.location.x) || !parseFloat(y, input.location.y)) return fail("bad location");
            }
            target.inputs.push_back(input);
        } else {
            return fail("unknown entry \"" + what + "\"");
        }
    }
    return {std::move(replay), {}};
}
