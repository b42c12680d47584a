#pragma once

#include <optional>
#include <string>

#include "engine/Geometry.h"
#include "engine/Image.h"

namespace engine {

class Application;
class InputSink;
class Renderer;

// What the director runs on: a window (SDL), an offscreen surface, or nothing (headless).
// Chosen at start-up; the core never knows which.
class Backend {
public:
    virtual ~Backend() = default;

    // Delivers pending input to `events` and life-cycle changes to the application.
    // Returns false once the user asked to quit.
    virtual bool pollEvents(InputSink& events, Application& application) = 0;
    // Null when nothing is drawn.
    [[nodiscard]] virtual Renderer* renderer() = 0;
    // The drawable size in pixels.
    [[nodiscard]] virtual Size frameSize() const = 0;
    // Seconds on the backend's clock: the wall clock for a window, a manual one headless.
    [[nodiscard]] virtual double now() const = 0;
    // Blocks (or, headless, moves the clock) until `time`.
    virtual void waitUntil(double time) = 0;
    // True when every frame must advance by exactly one frame interval (tests, replays).
    [[nodiscard]] virtual bool fixedStep() const = 0;
};

}  // namespace engine
