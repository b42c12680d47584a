#pragma once

#include <memory>
#include <string>

#include "engine/Backend.h"

struct SDL_Window;

namespace engine {

class SdlRenderer;

// A real SDL2 window, or an offscreen surface (SDL_VIDEODRIVER=offscreen, OpenGL renderer)
// for screenshots without a display. The mouse is one touch; Escape sends the back key and
// Backspace key 59; minimising or losing focus calls the application's background hook,
// restoring or regaining focus its foreground hook.
class SdlBackend final : public Backend {
public:
    struct Options {
        std::string title = "Fruit";
        int width = 450;
        int height = 720;
        bool offscreen = false;  // no window; frames are drawn for readPixels only
        bool fixedStep = false;  // every frame advances by exactly one frame interval
        // Bits of the drawing surface asked for (0: the driver's choice). A driver that has no
        // such surface gets its own choice, with a warning.
        struct SurfaceBits {
            int red = 0, green = 0, blue = 0, alpha = 0, depth = 0, stencil = 0;
        } surface;
    };
    // Null (with a log line) when SDL cannot open the window or renderer.
    static std::unique_ptr<SdlBackend> create(const Options& options);
    ~SdlBackend() override;

    bool pollEvents(InputSink& events, Application& application) override;
    [[nodiscard]] Renderer* renderer() override;
    [[nodiscard]] Size frameSize() const override;
    [[nodiscard]] double now() const override;
    void waitUntil(double time) override;
    [[nodiscard]] bool fixedStep() const override { return m_options.fixedStep; }

private:
    explicit SdlBackend(const Options& options);
    bool open();

    Options m_options;
    SDL_Window* m_window = nullptr;
    std::unique_ptr<SdlRenderer> m_renderer;
    bool m_mouseDown = false;
    bool m_inBackground = false;
    double m_manualClock = 0;
};

}  // namespace engine
