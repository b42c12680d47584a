/*
 * Finds out how much of an earlier frame survives in the EGL back buffer. The EGL functions are
 * looked up at run time, so without the library the result is simply an age of 0.
 * forCurrentSurface() needs the surface to be current on the calling thread; it stores that
 * display and surface and settles once between reported age, preserved pixels and neither. age()
 * then works from that choice, so a new surface needs a new object.
 */
#include "EglBackBuffer.h"

#include <SDL.h>

#include <cstring>

#include "engine/Log.h"

namespace engine {
namespace {

// SDL has loaded EGL when it draws through it: this finds the same library, or none.
void* eglLibrary() {
    // The lookup runs once and its result is kept, even when it is null.
    static void* library = [] {
        void* found = SDL_LoadObject("libEGL.so.1");
        return found ? found : SDL_LoadObject("libEGL.so");
    }();
    return library;
}

template <typename Function>
Function eglFunction(const char* name) {
    void* library = eglLibrary();
    return library ? reinterpret_cast<Function>(SDL_LoadFunction(library, name)) : nullptr;
}

// Matches whole space-separated names: in "EGL_EXT_buffer_age2 EGL_EXT_buffer_age" the first hit
// is refused for the 2 after it and the second is accepted. A null list gives false.
bool hasExtension(const char* extensions, const char* name) {
    const std::size_t length = std::strlen(name);
    for (const char* at = extensions; at && (at = std::strstr(at, name)); at += length) {
        if ((at == extensions || at[-1] == ' ') && (at[length] == ' ' || at[length] == '\0')) return true;
    }
    return false;
}

}  // namespace

EglBackBuffer EglBackBuffer::forCurrentSurface() {
    EglBackBuffer buffer;
    auto currentDisplay = eglFunction<EGLDisplay(EGLAPIENTRY*)()>("eglGetCurrentDisplay");
    auto currentSurface = eglFunction<EGLSurface(EGLAPIENTRY*)(EGLint)>("eglGetCurrentSurface");
    auto queryString = eglFunction<const char*(EGLAPIENTRY*)(EGLDisplay, EGLint)>("eglQueryString");
    auto surfaceAttrib = eglFunction<EGLBoolean(EGLAPIENTRY*)(EGLDisplay, EGLSurface, EGLint, EGLint)>("eglSurfaceAttrib");
    buffer.m_querySurface = eglFunction<QuerySurface>("eglQuerySurface");
    // Both flags are still false on this return, so age() gives 0 without touching the query
    // pointer, which may be null.
    if (!currentDisplay || !currentSurface || !queryString || !surfaceAttrib || !buffer.m_querySurface) return buffer;
    buffer.m_display = currentDisplay();
    buffer.m_surface = currentSurface(EGL_DRAW);
    if (buffer.m_display == EGL_NO_DISPLAY || buffer.m_surface == EGL_NO_SURFACE) return buffer;
    buffer.m_reportsAge = hasExtension(queryString(buffer.m_display, EGL_EXTENSIONS), "EGL_EXT_buffer_age");
    if (!buffer.m_reportsAge) {
        // A surface that keeps its pixels costs a tiled GPU a reload of the whole picture each
        // frame, so it is asked for only where the age cannot be known.
        surfaceAttrib(buffer.m_display, buffer.m_surface, EGL_SWAP_BEHAVIOR, EGL_BUFFER_PRESERVED);
        EGLint behaviour = 0;
        // The request may be refused, so the behaviour is read back and only that answer counts.
        buffer.m_preserved = buffer.m_querySurface(buffer.m_display, buffer.m_surface, EGL_SWAP_BEHAVIOR, &behaviour) &&
                             behaviour == EGL_BUFFER_PRESERVED;
    }
    log::info("back buffer: %s", buffer.m_reportsAge ? "its age is reported"
                                 : buffer.m_preserved ? "kept across presents"
                                                      : "unknown after a present");
    return buffer;
}

int EglBackBuffer::age() const {
    if (m_reportsAge) {
        EGLint age = 0;
        // Asked anew on each call, since the age can change with every present; a failed query
        // counts as unknown.
        return m_querySurface(m_display, m_surface, EGL_BUFFER_AGE_EXT, &age) ? age : 0;
    }
    return m_preserved ? 1 : 0;
}

}  // namespace engine
