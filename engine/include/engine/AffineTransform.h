#pragma once

#include "engine/Geometry.h"

namespace engine {

// A 2D affine transform: (x, y) -> (a*x + c*y + tx, b*x + d*y + ty).
struct AffineTransform {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    static constexpr AffineTransform identity() { return {}; }

    [[nodiscard]] constexpr Vec2 apply(Vec2 p) const {
        return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty};
    }
    // This transform applied after `first`: result(p) = this(first(p)).
    [[nodiscard]] constexpr AffineTransform after(const AffineTransform& first) const {
        return {a * first.a + c * first.b,   b * first.a + d * first.b,
                a * first.c + c * first.d,   b * first.c + d * first.d,
                a * first.tx + c * first.ty + tx, b * first.tx + d * first.ty + ty};
    }
    // The inverse; identity for a degenerate transform (a node scaled to zero).
    [[nodiscard]] constexpr AffineTransform inverted() const {
        float det = a * d - b * c;
        if (det == 0) return {};
        float inv = 1.0f / det;
        return {d * inv, -b * inv, -c * inv, a * inv, (c * ty - d * tx) * inv,
                (b * tx - a * ty) * inv};
    }
    // The axis-aligned bounds of a transformed rectangle.
    [[nodiscard]] Rect applyToRect(const Rect& r) const {
        Vec2 p0 = apply({r.minX(), r.minY()}), p1 = apply({r.maxX(), r.minY()});
        Vec2 p2 = apply({r.minX(), r.maxY()}), p3 = apply({r.maxX(), r.maxY()});
        float x0 = std::min({p0.x, p1.x, p2.x, p3.x}), x1 = std::max({p0.x, p1.x, p2.x, p3.x});
        float y0 = std::min({p0.y, p1.y, p2.y, p3.y}), y1 = std::max({p0.y, p1.y, p2.y, p3.y});
        return {x0, y0, x1 - x0, y1 - y0};
    }
};

}  // namespace engine
