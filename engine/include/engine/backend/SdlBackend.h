#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/Backend.h"

struct SDL_Window;
union SDL_Event;

namespace engine {

class SdlRenderer;

// A real SDL2 window, or an offscreen surface (SDL_VIDEODRIVER=offscreen) for screenshots
// without a display. Input and life cycle as on a phone:
// - one finger at a time: finger events (a second finger down while one is down is ignored,
//   with its motion and lift); the mouse is the finger for people; mouse events that SDL makes
//   from touches, and touches it makes from the mouse, are ignored, so no touch arrives twice;
// - the phone's back key (SDLK_AC_BACK) and Escape send the back key, Backspace key 59;
// - SDL's will-enter-background / did-enter-foreground (and, on the desktop, minimising or
//   losing focus / restoring or regaining it) call the application's background / foreground
//   hooks; low memory drops the textures no node uses; terminating ends the frame loop;
// - a reset render device or targets (a lost drawing surface) recreates the renderer.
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

    // The window's size in points (mouse coordinates); the frame may have more pixels.
    [[nodiscard]] Size windowSize() const;

private:
    // The one pointer followed: the mouse, one finger, or none.
    struct Pointer {
        enum class Kind { None, Mouse, Finger } kind = Kind::None;
        std::int64_t touch = 0, finger = 0;
    };
    // What an event asks of the frame loop.
    enum class Handled { Continue, Quit };

    explicit SdlBackend(const Options& options);
    bool open();
    Handled handle(const SDL_Event& event, InputSink& events, Application& application);
    void handleMouse(const SDL_Event& event, InputSink& events);
    void handleFinger(const SDL_Event& event, InputSink& events);
    void handleKey(const SDL_Event& event, InputSink& events);
    void handleWindow(const SDL_Event& event, InputSink& events, Application& application);
    void enterBackground(InputSink& events, Application& application);
    void enterForeground(Application& application);
    [[nodiscard]] Vec2 windowPointToDesign(int x, int y) const;
    [[nodiscard]] Vec2 normalisedToDesign(float x, float y) const;

    Options m_options;
    SDL_Window* m_window = nullptr;
    std::unique_ptr<SdlRenderer> m_renderer;
    Pointer m_pointer;
    bool m_inBackground = false;
    double m_manualClock = 0;
};

}  // namespace engine
