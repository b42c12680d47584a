#pragma once

#include "engine/InputSink.h"

namespace engine {

class SdlBackend;

// Input put on SDL's event queue as the system puts it, so that the backend's own event
// handling is what runs (scripts test that path): touches as mouse events (the desktop's
// finger) or as finger events (a phone's), the back key as the phone's back key. Locations
// are in design space; the events are handled by the backend's next pollEvents().
class SdlEventInput final : public InputSink {
public:
    enum class Pointer { Mouse, Fingers };

    // The backend must outlive this object.
    explicit SdlEventInput(const SdlBackend& backend) : m_backend(backend) {}

    void setPointer(Pointer pointer) { m_pointer = pointer; }
    [[nodiscard]] Pointer pointer() const { return m_pointer; }

    // Touch 0 is the mouse or the first finger; any other id is a further finger.
    void touchBegan(int id, Vec2 location) override;
    void touchMoved(int id, Vec2 location) override;
    void touchEnded(int id, Vec2 location) override;
    // SDL has no cancelled touch: the touch lifts where it is.
    void touchCancelled(int id, Vec2 location) override;
    void keyPressed(int keyCode) override;
    void keyReleased(int keyCode) override;

    // What SDL reports when the phone drops the drawing surface: a reset render device.
    void loseSurface();
    // What SDL reports when the phone ends the app.
    void terminate();

private:
    void pushTouch(unsigned type, int id, Vec2 location) const;
    void pushKey(unsigned type, int keyCode) const;

    const SdlBackend& m_backend;
    Pointer m_pointer = Pointer::Mouse;
};

}  // namespace engine
