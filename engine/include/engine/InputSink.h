#pragma once

#include "engine/Geometry.h"

namespace engine {

// Where a backend delivers input: the event dispatcher, or something standing in front of it
// (the desktop program's recorder and replayer). Locations are in design space.
class InputSink {
public:
    virtual ~InputSink() = default;
    virtual void touchBegan(int id, Vec2 location) = 0;
    virtual void touchMoved(int id, Vec2 location) = 0;
    virtual void touchEnded(int id, Vec2 location) = 0;
    virtual void touchCancelled(int id, Vec2 location) = 0;
    virtual void keyPressed(int keyCode) = 0;
    virtual void keyReleased(int keyCode) = 0;
};

}  // namespace engine
