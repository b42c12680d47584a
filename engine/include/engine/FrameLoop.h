#pragma once

#include <cstdint>
#include <functional>

namespace engine {

class Application;
class Backend;

struct FrameLoopOptions {
    // Stop after this many frames (0: until the user quits or Director::end()).
    std::uint64_t maxFrames = 0;
    // Called after each frame with its number (1 for the first).
    std::function<void(std::uint64_t frame)> afterFrame;
};

// Starts the application on `backend` and runs frames until it ends. Each frame: input,
// then Director::drawFrame with the elapsed time (exactly the frame interval on a
// fixed-step backend), then waiting for the next frame time. Returns the exit status.
int runFrameLoop(Application& application, Backend& backend, const FrameLoopOptions& options);

}  // namespace engine
