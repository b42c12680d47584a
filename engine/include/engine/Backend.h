#pragma once

#include <optional>
#include <string>

#include "engine/Geometry.h"
#include "engine/Image.h"

namespace engine {

class Application;
class InputSink;
class Renderer;
class TextureCache;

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

    // What the director hands the backend it runs on (when it is set, and again when the design
    // resolution changes): the design space that input is mapped into (the headless frame's
    // size), and the texture cache that drops the pictures no node uses when the system runs
    // low on memory (may be null: nothing to drop).
    void attach(Size designSize, TextureCache* textures) {
        m_designSize = designSize;
        m_textures = textures;
    }
    [[nodiscard]] Size designSize() const { return m_designSize; }

protected:
    [[nodiscard]] TextureCache* textureCache() const { return m_textures; }

private:
    Size m_designSize = kDefaultDesignSize;
    TextureCache* m_textures = nullptr;
};

}  // namespace engine
