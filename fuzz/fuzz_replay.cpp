// Any bytes as a replay file: no crash, an error naming the line on failure, and on success
// only steps a frame may take and a level that exists; what was read, written again with the
// recorder's lines, reads back the same.
#include <cstddef>
#include <cstdint>
#include <string>

#include "Replay.h"
#include "data/DataHandle.h"
#include "engine/FrameLoop.h"

namespace {

std::string written(const Replay& replay) {
    std::string text = Replay::headerLines(replay.level, replay.seed);
    for (std::size_t i = 0; i < replay.frames.size(); ++i) {
        text += Replay::stepLine(i + 1, replay.frames[i].dt);
        for (const Replay::Input& input : replay.frames[i].inputs) text += Replay::inputLine(i + 1, input);
    }
    return text;
}

bool sameFrames(const Replay& a, const Replay& b) {
    if (a.level != b.level || a.seed != b.seed || a.frames.size() != b.frames.size()) return false;
    for (std::size_t i = 0; i < a.frames.size(); ++i) {
        const Replay::Frame& x = a.frames[i];
        const Replay::Frame& y = b.frames[i];
        if (x.dt != y.dt || x.inputs.size() != y.inputs.size()) return false;
        for (std::size_t k = 0; k < x.inputs.size(); ++k) {
            const Replay::Input& p = x.inputs[k];
            const Replay::Input& q = y.inputs[k];
            // Locations are not compared: the reader takes any float for a place, NaN included.
            if (p.kind != q.kind || p.id != q.id) return false;
        }
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const ReplayReadResult read = Replay::parse(text, "fuzz.replay");
    if (!read.replay) {
        if (read.error.rfind("fuzz.replay:", 0) != 0 || read.error.rfind("fuzz.replay:0:", 0) == 0) __builtin_trap();
        return 0;
    }
    const Replay& replay = *read.replay;
    if (replay.level != 0 && !DataHandle::isLevelNumber(replay.level)) __builtin_trap();
    for (const Replay::Frame& frame : replay.frames)
        if (!engine::isFrameTime(frame.dt)) __builtin_trap();
    const ReplayReadResult again = Replay::parse(written(replay), "again.replay");
    if (!again.replay || !sameFrames(replay, *again.replay)) __builtin_trap();
    return 0;
}
