#include "engine/FrameLoop.h"

#include <algorithm>
#include <cmath>

#include "engine/Application.h"
#include "engine/Backend.h"
#include "engine/Director.h"
#include "engine/InputSink.h"

namespace engine {
namespace {

// The step a frame advances by: what the clock measured, within 0 to kMaxFrameTime; the
// frame interval when the clock reads no time at all (NaN).
double measuredStep(double elapsed, double interval) {
    return std::isnan(elapsed) ? interval : std::clamp(elapsed, 0.0, kMaxFrameTime);
}

}  // namespace

int runFrameLoop(Director& director, Application& application, Backend& backend,
                 const FrameLoopOptions& options) {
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
        double measured = backend.fixedStep() ? interval : measuredStep(frameStart - last, interval);
        last = frameStart;
        float dt = static_cast<float>(measured);
        if (options.frameTime) {
            const float chosen = options.frameTime(frame, dt);
            if (isFrameTime(chosen)) dt = chosen;
        }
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
