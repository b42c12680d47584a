#include "engine/FrameLoop.h"

#include <algorithm>

#include "engine/Application.h"
#include "engine/Backend.h"
#include "engine/Director.h"

namespace engine {
namespace {
// A longer frame (a breakpoint, a stall) is not replayed as one huge step.
constexpr double kMaxFrameTime = 0.25;
}

int runFrameLoop(Application& application, Backend& backend, const FrameLoopOptions& options) {
    Director& director = Director::instance();
    director.setBackend(&backend);
    if (!application.applicationDidFinishLaunching()) return 1;
    double last = backend.now();
    for (std::uint64_t frame = 1; !director.isEnding(); ++frame) {
        double frameStart = backend.now();
        if (!backend.pollEvents(director.eventDispatcher(), application)) break;
        double interval = director.animationInterval();
        double dt = backend.fixedStep() ? interval : std::clamp(frameStart - last, 0.0, kMaxFrameTime);
        last = frameStart;
        director.drawFrame(static_cast<float>(dt), backend.renderer());
        if (options.afterFrame) options.afterFrame(frame);
        if (options.maxFrames && frame >= options.maxFrames) break;
        backend.waitUntil(frameStart + interval);
    }
    return 0;
}

}  // namespace engine
