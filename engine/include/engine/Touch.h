#pragma once

#include "engine/Geometry.h"

namespace engine {

// One finger (or the mouse) on the screen, in design space.
struct Touch {
    int id = 0;
    Vec2 location;
    Vec2 previousLocation;
    Vec2 startLocation;
};

}  // namespace engine
