#pragma once

#include "engine/Geometry.h"

namespace engine {

// The two control points and the end point of a cubic Bézier curve; its start is where the
// target is when the action starts.
struct BezierConfig {
    Vec2 control1;
    Vec2 control2;
    Vec2 end;
};

// The point of the cubic curve p0, c1, c2, p3 at `t` in 0..1; exactly p0 at 0 and p3 at 1.
[[nodiscard]] constexpr Vec2 bezierPoint(Vec2 p0, Vec2 c1, Vec2 c2, Vec2 p3, float t) {
    const float u = 1.0f - t;
    const float a = u * u * u;
    const float b = 3.0f * u * u * t;
    const float c = 3.0f * u * t * t;
    const float d = t * t * t;
    return {a * p0.x + b * c1.x + c * c2.x + d * p3.x, a * p0.y + b * c1.y + c * c2.y + d * p3.y};
}

}  // namespace engine
