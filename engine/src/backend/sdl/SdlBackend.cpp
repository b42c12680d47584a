#include "engine/backend/SdlBackend.h"

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <utility>

#include "SdlRenderer.h"
#include "engine/Application.h"
#include "engine/FrameLoop.h"
#include "engine/InputSink.h"
#include "engine/KeyListener.h"
#include "engine/Log.h"
#include "engine/TextureCache.h"

namespace engine {
namespace {
// The game follows one touch at a time, whether the mouse or a finger makes it.
constexpr int kPointerTouchId = 0;

// The renderer: OpenGL ES 2 on the phone (what SDL has there), else SDL_RENDER_DRIVER when
// set, else desktop OpenGL offscreen; in a window SDL's own choice.
void chooseRenderDriver(bool offscreen) {
#ifdef __ANDROID__
    (void)offscreen;
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengles2");
#else
    if (offscreen && !std::getenv("SDL_RENDER_DRIVER")) SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengl");
#endif
}

}  // namespace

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
    } else if (!std::getenv("SDL_VIDEODRIVER")) {
        // Left to itself SDL tries Wayland first and complains where there is none.
        SDL_SetHint(SDL_HINT_VIDEODRIVER, std::getenv("WAYLAND_DISPLAY") ? "wayland,x11" : "x11,wayland");
    }
    chooseRenderDriver(m_options.offscreen);
    // EGL rather than GLX on X11, as on the phone: EGL says what the back buffer keeps after a
    // present, so a frame presents only what changed (GLX here says nothing).
    SDL_SetHint(SDL_HINT_VIDEO_X11_FORCE_EGL, "1");
    // Naming a render driver turns SDL's own command batching off unless asked for.
    SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
    // Touches made from the mouse would be a second copy of every click.
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        log::error("cannot start video: %s", SDL_GetError());
        return false;
    }
    Uint32 flags = m_options.offscreen ? SDL_WINDOW_HIDDEN : (SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
#ifdef __ANDROID__
    flags |= SDL_WINDOW_FULLSCREEN;
#endif
    const Options::SurfaceBits& bits = m_options.surface;
    for (auto [attribute, value] : {std::pair{SDL_GL_RED_SIZE, bits.red}, std::pair{SDL_GL_GREEN_SIZE, bits.green},
                                    std::pair{SDL_GL_BLUE_SIZE, bits.blue}, std::pair{SDL_GL_ALPHA_SIZE, bits.alpha},
                                    std::pair{SDL_GL_DEPTH_SIZE, bits.depth}, std::pair{SDL_GL_STENCIL_SIZE, bits.stencil}}) {
        if (value > 0) SDL_GL_SetAttribute(attribute, value);
    }
    m_window = SDL_CreateWindow(m_options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                m_options.width, m_options.height, flags);
    if (!m_window) {
        log::warning("no drawing surface with the asked-for bits (%s); using the driver's own", SDL_GetError());
        SDL_GL_ResetAttributes();
        m_window = SDL_CreateWindow(m_options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                    m_options.width, m_options.height, flags);
    }
    if (!m_window) {
        log::error("cannot open the window: %s", SDL_GetError());
        return false;
    }
    m_renderer = SdlRenderer::create(m_window, m_options.offscreen);
    return m_renderer != nullptr;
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

Size SdlBackend::windowSize() const {
    int w = 0, h = 0;
    SDL_GetWindowSize(m_window, &w, &h);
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

// Mouse positions are in window points; the renderer's output may be in larger pixels.
Vec2 SdlBackend::windowPointToDesign(int x, int y) const {
    const Size window = windowSize();
    const Size frame = frameSize();
    const float sx = window.width > 0 ? frame.width / window.width : 1.0f;
    const float sy = window.height > 0 ? frame.height / window.height : 1.0f;
    return exactFitToDesign({static_cast<float>(x) * sx, static_cast<float>(y) * sy}, frame, designSize());
}

// Finger positions are 0..1 across the window, y down.
Vec2 SdlBackend::normalisedToDesign(float x, float y) const {
    const Size frame = frameSize();
    return exactFitToDesign({x * frame.width, y * frame.height}, frame, designSize());
}

bool SdlBackend::pollEvents(InputSink& events, Application& application) {
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        if (handle(event, events, application) == Handled::Quit) return false;
    }
    return true;
}

SdlBackend::Handled SdlBackend::handle(const SDL_Event& event, InputSink& events, Application& application) {
    switch (event.type) {
        case SDL_QUIT:
        case SDL_APP_TERMINATING:
            // Every change is written when it is made: nothing is left to save.
            return Handled::Quit;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEMOTION:
        case SDL_MOUSEBUTTONUP:
            handleMouse(event, events);
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP:
            handleFinger(event, events);
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            handleKey(event, events);
            break;
        case SDL_WINDOWEVENT:
            handleWindow(event, events, application);
            break;
        case SDL_APP_WILLENTERBACKGROUND:
            enterBackground(events, application);
            break;
        case SDL_APP_DIDENTERFOREGROUND:
            enterForeground(application);
            break;
        case SDL_APP_LOWMEMORY:
            log::warning("low memory: dropping the pictures no node uses");
            if (TextureCache* textures = textureCache()) textures->removeUnusedTextures();
            break;
        case SDL_RENDER_TARGETS_RESET:
        case SDL_RENDER_DEVICE_RESET:
            // The textures on the graphics side are gone with the surface: a new renderer makes
            // each one again from its source as it is next drawn.
            log::warning("the drawing surface was lost");
            if (!m_renderer->recreate()) return Handled::Quit;
            break;
        default:
            break;
    }
    return Handled::Continue;
}

void SdlBackend::handleMouse(const SDL_Event& event, InputSink& events) {
    const bool left = event.button.button == SDL_BUTTON_LEFT;
    switch (event.type) {
        case SDL_MOUSEBUTTONDOWN:
            if (event.button.which == SDL_TOUCH_MOUSEID || !left || m_pointer.kind != Pointer::Kind::None) return;
            m_pointer = {Pointer::Kind::Mouse};
            events.touchBegan(kPointerTouchId, windowPointToDesign(event.button.x, event.button.y));
            break;
        case SDL_MOUSEMOTION:
            if (event.motion.which == SDL_TOUCH_MOUSEID || m_pointer.kind != Pointer::Kind::Mouse) return;
            events.touchMoved(kPointerTouchId, windowPointToDesign(event.motion.x, event.motion.y));
            break;
        case SDL_MOUSEBUTTONUP:
            if (event.button.which == SDL_TOUCH_MOUSEID || !left || m_pointer.kind != Pointer::Kind::Mouse) return;
            m_pointer = {};
            events.touchEnded(kPointerTouchId, windowPointToDesign(event.button.x, event.button.y));
            break;
        default:
            break;
    }
}

void SdlBackend::handleFinger(const SDL_Event& event, InputSink& events) {
    const SDL_TouchFingerEvent& touch = event.tfinger;
    if (touch.touchId == SDL_MOUSE_TOUCHID) return;
    const bool followed = m_pointer.kind == Pointer::Kind::Finger && m_pointer.touch == touch.touchId &&
                          m_pointer.finger == touch.fingerId;
    const Vec2 location = normalisedToDesign(touch.x, touch.y);
    switch (event.type) {
        case SDL_FINGERDOWN:
            if (m_pointer.kind != Pointer::Kind::None) return;
            m_pointer = {Pointer::Kind::Finger, touch.touchId, touch.fingerId};
            events.touchBegan(kPointerTouchId, location);
            break;
        case SDL_FINGERMOTION:
            if (followed) events.touchMoved(kPointerTouchId, location);
            break;
        case SDL_FINGERUP:
            if (!followed) return;
            m_pointer = {};
            events.touchEnded(kPointerTouchId, location);
            break;
        default:
            break;
    }
}

void SdlBackend::handleKey(const SDL_Event& event, InputSink& events) {
    const SDL_Keycode key = event.key.keysym.sym;
    const int code = key == SDLK_AC_BACK || key == SDLK_ESCAPE ? kKeyBack : key == SDLK_BACKSPACE ? kKeyBackspace : 0;
    if (code == 0 || event.key.repeat) return;
    if (event.type == SDL_KEYDOWN) {
        events.keyPressed(code);
    } else {
        events.keyReleased(code);
    }
}

void SdlBackend::handleWindow(const SDL_Event& event, InputSink& events, Application& application) {
    switch (event.window.event) {
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_FOCUS_LOST:
            enterBackground(events, application);
            break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            enterForeground(application);
            break;
        case SDL_WINDOWEVENT_EXPOSED:
            // Frames with nothing new are not presented: the uncovered window needs its picture.
            m_renderer->presentAgain();
            break;
        default:
            break;
    }
}

// A touch held when the app leaves is cancelled: its lift may never come.
void SdlBackend::enterBackground(InputSink& events, Application& application) {
    if (m_pointer.kind != Pointer::Kind::None) {
        m_pointer = {};
        events.touchCancelled(kPointerTouchId, {});
    }
    if (m_inBackground) return;
    m_inBackground = true;
    application.applicationDidEnterBackground();
}

void SdlBackend::enterForeground(Application& application) {
    if (!m_inBackground) return;
    m_inBackground = false;
    application.applicationWillEnterForeground();
}

}  // namespace engine
