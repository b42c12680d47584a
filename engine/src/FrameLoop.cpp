#include "engine/FrameLoop.h"

#include <algorithm>

#include "engine/Application.h"
#include "engine/Backend.h"
#include "engine/Director.h"
#include "engine/InputSink.h"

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
    // Frames are due on a fixed schedule, not an interval after each start: a frame that runs a
    // little late is followed by a shorter wait, so the rate stays at the frame rate whenever
    // the work fits the interval on average. A loop more than a frame behind starts afresh.
    double due = last;
    for (std::uint64_t frame = 1; !director.isEnding(); ++frame) {
        double frameStart = backend.now();
        if (options.beforeFrame) options.beforeFrame(frame);
        if (director.isEnding()) break;
        InputSink& input = options.input ? *options.input : director.eventDispatcher();
        if (!backend.pollEvents(input, application)) break;
        double interval = director.animationInterval();
        double measured = backend.fixedStep() ? interval : std::clamp(frameStart - last, 0.0, kMaxFrameTime);
        last = frameStart;
        float dt = static_cast<float>(measured);
        if (options.frameTime) dt = options.frameTime(frame, dt);
        director.drawFrame(dt, backend.renderer());
        if (options.afterFrame) options.afterFrame(frame);
        if (options.maxFrames && frame >= options.maxFrames) break;
        due += interval;
        if (backend.now() - due > interval) due = backend.now();
        backend.waitUntil(due);
    }
    return 0;
}

}  // namespace engine
