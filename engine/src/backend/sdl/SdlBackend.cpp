/*
 * Runs the engine on an SDL window: it opens window and renderer, supplies the clock and the
 * waiting between frames, and turns SDL events into touches, keys and background changes. create()
 * must succeed before the other methods are used, since open() sets up the window and renderer
 * they rely on. With fixedStep the clock is a plain number that waitUntil() moves forward, so time
 * does not depend on the machine's speed. pollEvents() keeps m_mouseDown and m_inBackground
 * between calls so that begin and end notifications stay paired.
 */
#include "engine/backend/SdlBackend.h"

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <utility>

#include "SdlRenderer.h"
#include "engine/Application.h"
#include "engine/Director.h"
#include "engine/FrameLoop.h"
#include "engine/InputSink.h"
#include "engine/KeyListener.h"
#include "engine/Log.h"

namespace engine {
namespace {
// The left mouse button acts as the only finger, so one fixed id is enough.
constexpr int kMouseTouchId = 0;
}

SdlBackend::SdlBackend(const Options& options) : m_options(options) {}

std::unique_ptr<SdlBackend> SdlBackend::create(const Options& options) {
    std::unique_ptr<SdlBackend> backend(new SdlBackend(options));
    // On failure the local pointer destroys the half-opened backend, so the destructor has to cope
    // with a null window or renderer.
    if (!backend->open()) return nullptr;
    return backend;
}

bool SdlBackend::open() {
    if (m_options.offscreen) {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengl");
    } else if (!std::getenv("SDL_VIDEODRIVER")) {
        // Left to itself SDL tries Wayland first and complains where there is none.
        SDL_SetHint(SDL_HINT_VIDEODRIVER, std::getenv("WAYLAND_DISPLAY") ? "wayland,x11" : "x11,wayland");
    }
    // Naming a render driver turns SDL's own command batching off unless asked for.
    SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
    // The driver hints above must be set before this call, which chooses the video driver.
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        log::error("cannot start video: %s", SDL_GetError());
        return false;
    }
    // With high DPI allowed, the renderer's output can have more pixels than the window has
    // points; toDesign in pollEvents() makes up for the difference.
    Uint32 flags = m_options.offscreen ? SDL_WINDOW_HIDDEN : (SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    const Options::SurfaceBits& bits = m_options.surface;
    for (auto [attribute, value] : {std::pair{SDL_GL_RED_SIZE, bits.red}, std::pair{SDL_GL_GREEN_SIZE, bits.green},
                                    std::pair{SDL_GL_BLUE_SIZE, bits.blue}, std::pair{SDL_GL_ALPHA_SIZE, bits.alpha},
                                    std::pair{SDL_GL_DEPTH_SIZE, bits.depth}, std::pair{SDL_GL_STENCIL_SIZE, bits.stencil}}) {
        // Zero leaves SDL's default in force. Attributes can be set only once video has started,
        // and they must be set before the window is created.
        if (value > 0) SDL_GL_SetAttribute(attribute, value);
    }
    m_window = SDL_CreateWindow(m_options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                m_options.width, m_options.height, flags);
    if (!m_window) {
        log::warning("no drawing surface with the asked-for bits (%s); using the driver's own", SDL_GetError());
        // Clears the requested bits so that the second attempt runs with SDL's defaults.
        SDL_GL_ResetAttributes();
        m_window = SDL_CreateWindow(m_options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                    m_options.width, m_options.height, flags);
    }
    if (!m_window) {
        log::error("cannot open the window: %s", SDL_GetError());
        return false;
    }
    // No vsync: the frame loop paces itself. Waiting for the present as well would make a frame
    // that misses a refresh wait for the next one, halving the rate.
    Uint32 rendererFlags = SDL_RENDERER_ACCELERATED;
    // -1 takes the first driver that supports the flags. The software renderer is tried only when
    // no accelerated one can be created.
    SDL_Renderer* renderer = SDL_CreateRenderer(m_window, -1, rendererFlags);
    if (!renderer) renderer = SDL_CreateRenderer(m_window, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer) {
        log::error("cannot create a renderer: %s", SDL_GetError());
        return false;
    }
    m_renderer = std::make_unique<SdlRenderer>(renderer, m_options.offscreen);
    return true;
}

SdlBackend::~SdlBackend() {
    // The renderer draws into the window, so it has to go first.
    m_renderer.reset();
    if (m_window) SDL_DestroyWindow(m_window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

Renderer* SdlBackend::renderer() { return m_renderer.get(); }

// Measured in output pixels, not window points.
Size SdlBackend::frameSize() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(m_renderer->sdlRenderer(), &w, &h);
    return {static_cast<float>(w), static_cast<float>(h)};
}

double SdlBackend::now() const {
    if (m_options.fixedStep) return m_manualClock;
    return static_cast<double>(SDL_GetPerformanceCounter()) / static_cast<double>(SDL_GetPerformanceFrequency());
}

void SdlBackend::waitUntil(double time) {
    if (m_options.fixedStep) {
        m_manualClock = time;
        return;
    }
    // A time far ahead (or NaN) from a damaged clock blocks no longer than one long frame.
    const double start = now();
    // Written as a negation so that NaN, which fails every comparison, returns here as well as a
    // time already past.
    if (!(time > start)) return;
    const double until = std::min(time, start + kMaxFrameTime);
    // Sleep to within about 2 ms (sleeps overshoot by up to a millisecond or so), then yield
    // until the time: waking late would push the frame past its due time.
    constexpr double kSpinSeconds = 0.002;
    const double remaining = until - start;
    // The cast drops the fraction, so the sleep errs on the short side: with 16.7 ms remaining,
    // 14.7 becomes a 14 ms sleep and the loop below covers the rest.
    if (remaining > kSpinSeconds) SDL_Delay(static_cast<Uint32>((remaining - kSpinSeconds) * 1000));
    while (now() < until) SDL_Delay(0);
}

// Handles everything queued and returns true, or returns false as soon as a quit event comes up,
// leaving later events unread.
bool SdlBackend::pollEvents(InputSink& events, Application& application) {
    // Mouse positions are in window points; the renderer's output may be in larger pixels.
    auto toDesign = [this](int x, int y) {
        int ww = 0, wh = 0;
        SDL_GetWindowSize(m_window, &ww, &wh);
        Size frame = frameSize();
        // With a window 800 points wide and an output of 1600 pixels, sx is 2 and x = 100 becomes
        // pixel 200 before the Director converts it. A window size of zero falls back to a scale
        // of 1 instead of dividing by it.
        float sx = ww > 0 ? frame.width / static_cast<float>(ww) : 1.0f;
        float sy = wh > 0 ? frame.height / static_cast<float>(wh) : 1.0f;
        return Director::instance().frameToDesign({static_cast<float>(x) * sx, static_cast<float>(y) * sy});
    };
    auto enterBackground = [&] {
        // Minimizing can bring both a minimized and a focus-lost event; the flag lets the
        // application hear of it once.
        if (m_inBackground) return;
        m_inBackground = true;
        application.applicationDidEnterBackground();
    };
    auto enterForeground = [&] {
        if (!m_inBackground) return;
        m_inBackground = false;
        application.applicationWillEnterForeground();
    };
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        switch (event.type) {
            case SDL_QUIT:
                return false;
            case SDL_MOUSEBUTTONDOWN:
                if (event.button.button == SDL_BUTTON_LEFT && !m_mouseDown) {
                    m_mouseDown = true;
                    events.touchBegan(kMouseTouchId, toDesign(event.button.x, event.button.y));
                }
                break;
            case SDL_MOUSEMOTION:
                if (m_mouseDown) events.touchMoved(kMouseTouchId, toDesign(event.motion.x, event.motion.y));
                break;
            case SDL_MOUSEBUTTONUP:
                // After a focus loss has cancelled the touch, m_mouseDown is false, so the late
                // button release does not end it a second time.
                if (event.button.button == SDL_BUTTON_LEFT && m_mouseDown) {
                    m_mouseDown = false;
                    events.touchEnded(kMouseTouchId, toDesign(event.button.x, event.button.y));
                }
                break;
            case SDL_KEYDOWN:
            case SDL_KEYUP: {
                int code = event.key.keysym.sym == SDLK_ESCAPE      ? kKeyBack
                           : event.key.keysym.sym == SDLK_BACKSPACE ? kKeyBackspace
                                                                    : 0;
                // Code 0 marks a key the engine does not use. Auto-repeat is dropped so that
                // holding a key gives one press and one release.
                if (code == 0 || event.key.repeat) break;
                if (event.type == SDL_KEYDOWN) {
                    events.keyPressed(code);
                } else {
                    events.keyReleased(code);
                }
                break;
            }
            case SDL_WINDOWEVENT:
                switch (event.window.event) {
                    case SDL_WINDOWEVENT_MINIMIZED:
                    case SDL_WINDOWEVENT_FOCUS_LOST:
                        // The touch is cancelled before the application is told, because the
                        // button may be released where this window does not see it.
                        if (m_mouseDown) {
                            m_mouseDown = false;
                            events.touchCancelled(kMouseTouchId, {});
                        }
                        enterBackground();
                        break;
                    case SDL_WINDOWEVENT_RESTORED:
                    case SDL_WINDOWEVENT_FOCUS_GAINED:
                        enterForeground();
                        break;
                    default:
                        break;
                }
                break;
            default:
                break;
        }
    }
    return true;
}

}  // namespace engine
