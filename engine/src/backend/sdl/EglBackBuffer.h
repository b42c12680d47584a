#pragma once

#include <SDL_egl.h>

namespace engine {

// What the window's back buffer holds when a frame is to be presented, as EGL tells it (SDL
// draws through EGL on the phone, offscreen, and on X11 as the backend asks). Presenting only
// what changed is right only when the back buffer still holds an earlier frame: its buffer age
// (EGL_EXT_buffer_age, the phone's way) says which, or, without it, a surface that keeps its
// pixels across presents (EGL_BUFFER_PRESERVED, asked for) always holds the last one.
class EglBackBuffer {
public:
    // For the EGL surface current on this thread (SDL's renderer makes its own current); with
    // none (SDL drawing through another API), age() is always 0.
    static EglBackBuffer forCurrentSurface();

    // How many presents ago the back buffer's pixels were presented: 1 for the last frame; 0 when
    // they are unknown (the whole picture must be copied).
    [[nodiscard]] int age() const;

private:
    using QuerySurface = EGLBoolean(EGLAPIENTRY*)(EGLDisplay, EGLSurface, EGLint, EGLint*);

    QuerySurface m_querySurface = nullptr;
    EGLDisplay m_display = EGL_NO_DISPLAY;
    EGLSurface m_surface = EGL_NO_SURFACE;
    bool m_reportsAge = false;
    bool m_preserved = false;
};

}  // namespace engine
