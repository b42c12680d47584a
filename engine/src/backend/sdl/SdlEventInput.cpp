/*
 * Turns scripted touches and keys into SDL events and puts them on SDL's queue, so they reach the
 * game through the same SdlBackend handlers as real input. Nothing happens at the call itself: an
 * event takes effect when the backend next polls. Touches go through pushTouch(), which undoes the
 * backend's mapping to design space, and keys through pushKey(). Lost surfaces and termination are
 * queued the same way, in order with the input.
 */
#include "engine/backend/SdlEventInput.h"

#include <SDL.h>

#include <cmath>

#include "engine/KeyListener.h"
#include "engine/Log.h"
#include "engine/backend/SdlBackend.h"

namespace engine {
namespace {

// The touch device of scripted fingers; any id but SDL's mouse-made one.
constexpr SDL_TouchID kScriptTouchDevice = 1;

void push(SDL_Event& event) {
    // Only a negative result is an error; 0 means an event filter dropped the event.
    if (SDL_PushEvent(&event) < 0) log::error("cannot queue an input event: %s", SDL_GetError());
}

SDL_Keycode sdlKey(int keyCode) {
    switch (keyCode) {
        case kKeyBack:
            return SDLK_AC_BACK;
        case kKeyBackspace:
            return SDLK_BACKSPACE;
        default:
            return SDLK_UNKNOWN;
    }
}

}  // namespace

void SdlEventInput::touchBegan(int id, Vec2 location) {
    // Only touch 0 can act as the mouse; other ids are sent as fingers even in mouse mode.
    pushTouch(m_pointer == Pointer::Mouse && id == 0 ? SDL_MOUSEBUTTONDOWN : SDL_FINGERDOWN, id, location);
}

void SdlEventInput::touchMoved(int id, Vec2 location) {
    pushTouch(m_pointer == Pointer::Mouse && id == 0 ? SDL_MOUSEMOTION : SDL_FINGERMOTION, id, location);
}

void SdlEventInput::touchEnded(int id, Vec2 location) {
    pushTouch(m_pointer == Pointer::Mouse && id == 0 ? SDL_MOUSEBUTTONUP : SDL_FINGERUP, id, location);
}

// Sent as an ordinary lift, so the backend reports a followed touch as ended, not cancelled.
void SdlEventInput::touchCancelled(int id, Vec2 location) { touchEnded(id, location); }

void SdlEventInput::keyPressed(int keyCode) { pushKey(SDL_KEYDOWN, keyCode); }

void SdlEventInput::keyReleased(int keyCode) { pushKey(SDL_KEYUP, keyCode); }

void SdlEventInput::loseSurface() {
    SDL_Event event{};
    event.type = SDL_RENDER_DEVICE_RESET;
    push(event);
}

void SdlEventInput::terminate() {
    SDL_Event event{};
    event.type = SDL_APP_TERMINATING;
    push(event);
}

// Design space (y up) to the window: fingers 0..1 of the window, the mouse in window points,
// both y down, by the exact-fit mapping the backend reverses.
void SdlEventInput::pushTouch(unsigned type, int id, Vec2 location) const {
    const Size design = m_backend.designSize();
    const float nx = location.x / design.width;
    // Flips y: in a design 640 high, a location at y 160 gives (640 - 160) / 640 = 0.75 down the
    // window.
    const float ny = (design.height - location.y) / design.height;
    // Zeroing matters: the mouse's device id stays 0, which is not SDL's touch-made mouse, whose
    // events the backend ignores.
    SDL_Event event{};
    event.type = type;
    if (type == SDL_FINGERDOWN || type == SDL_FINGERMOTION || type == SDL_FINGERUP) {
        event.tfinger.touchId = kScriptTouchDevice;
        event.tfinger.fingerId = id;
        event.tfinger.x = nx;
        event.tfinger.y = ny;
        event.tfinger.pressure = type == SDL_FINGERUP ? 0.0f : 1.0f;
    } else {
        const Size window = m_backend.windowSize();
        // Mouse events carry whole window points, so the position is rounded: 0.75 of a window 720
        // high is 540. Fingers keep their fraction.
        const int x = static_cast<int>(std::lround(nx * window.width));
        const int y = static_cast<int>(std::lround(ny * window.height));
        if (type == SDL_MOUSEMOTION) {
            event.motion.state = SDL_BUTTON_LMASK;
            event.motion.x = x;
            event.motion.y = y;
        } else {
            event.button.button = SDL_BUTTON_LEFT;
            event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
            event.button.clicks = 1;
            event.button.x = x;
            event.button.y = y;
        }
    }
    push(event);
}

void SdlEventInput::pushKey(unsigned type, int keyCode) const {
    const SDL_Keycode key = sdlKey(keyCode);
    // A key outside sdlKey()'s table is logged and dropped, so nothing is queued for it.
    if (key == SDLK_UNKNOWN) {
        log::error("key %d has no SDL key to send", keyCode);
        return;
    }
    // The repeat count stays 0; the backend skips key events marked as repeats.
    SDL_Event event{};
    event.type = type;
    event.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    event.key.keysym.sym = key;
    event.key.keysym.scancode = SDL_GetScancodeFromKey(key);
    push(event);
}

}  // namespace engine
