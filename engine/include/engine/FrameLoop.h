#pragma once

#include <cstdint>
#include <functional>

namespace engine {

class Application;
class Backend;
class Director;
class InputSink;

// The longest step a frame advances by: a longer frame (a breakpoint, a stall) is not played
// as one huge step. Recorded steps are never longer.
inline constexpr double kMaxFrameTime = 0.25;

// True for a time step a frame may advance by: finite, 0 to kMaxFrameTime seconds.
[[nodiscard]] constexpr bool isFrameTime(double dt) { return dt >= 0 && dt <= kMaxFrameTime; }

struct FrameLoopOptions {
    // Stop after this many frames (0: until the user quits or Director::end()).
    std::uint64_t maxFrames = 0;
    // Where the backend's input goes; the director's event dispatcher when null.
    InputSink* input = nullptr;
    // Called before each frame's input with its number (1 for the first), and after the frame.
    std::function<void(std::uint64_t frame)> beforeFrame;
    std::function<void(std::uint64_t frame)> afterFrame;
    // Chooses the frame's time step from the one measured (recording and replaying it). A
    // step outside isFrameTime() is not used: the frame advances by the measured step.
    std::function<float(std::uint64_t frame, float dt)> frameTime;
};

// Starts the application on `backend` under `director` and runs frames until it ends. Each
// frame: input, then Director::drawFrame with the elapsed time (exactly the frame interval on a
// fixed-step backend; a clock reading NaN gives the frame interval), then waiting for the next frame time. Returns the exit status.
int runFrameLoop(Director& director, Application& application, Backend& backend,
                 const FrameLoopOptions& options);

}  // namespace engine
