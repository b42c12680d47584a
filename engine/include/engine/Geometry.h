#pragma once

#include <algorithm>
#include <cmath>

namespace engine {

// A point or vector in a node's or the design space: x to the right, y up.
struct Vec2 {
    float x = 0.0f;
    float y = 0.0f;

    constexpr Vec2() = default;
    constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}

    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator-() const { return {-x, -y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
    constexpr Vec2& operator+=(Vec2 o) { x += o.x; y += o.y; return *this; }
    constexpr Vec2& operator-=(Vec2 o) { x -= o.x; y -= o.y; return *this; }
    // Exact float comparison with no tolerance, so results of different arithmetic may compare
    // unequal.
    constexpr bool operator==(const Vec2&) const = default;

    // hypot avoids overflow in the intermediate squares.
    [[nodiscard]] float length() const { return std::hypot(x, y); }
    [[nodiscard]] float distance(Vec2 o) const { return (*this - o).length(); }
};

struct Size {
    float width = 0.0f;
    float height = 0.0f;

    constexpr Size() = default;
    constexpr Size(float w, float h) : width(w), height(h) {}
    constexpr bool operator==(const Size&) const = default;
};

// An axis-aligned rectangle; origin is the lower-left corner.
struct Rect {
    Vec2 origin;
    Size size;

    constexpr Rect() = default;
    constexpr Rect(float x, float y, float w, float h) : origin(x, y), size(w, h) {}
    constexpr Rect(Vec2 o, Size s) : origin(o), size(s) {}
    constexpr bool operator==(const Rect&) const = default;

    [[nodiscard]] constexpr float minX() const { return origin.x; }
    [[nodiscard]] constexpr float minY() const { return origin.y; }
    [[nodiscard]] constexpr float maxX() const { return origin.x + size.width; }
    [[nodiscard]] constexpr float maxY() const { return origin.y + size.height; }
    [[nodiscard]] constexpr float midX() const { return origin.x + size.width / 2; }
    [[nodiscard]] constexpr float midY() const { return origin.y + size.height / 2; }
    // One flat side is enough: a 5 by 0 rectangle is empty, though containsPoint still accepts
    // points on it.
    [[nodiscard]] constexpr bool empty() const { return size.width <= 0 || size.height <= 0; }

    // Edges included, as a touch on a button's border hits it.
    [[nodiscard]] constexpr bool containsPoint(Vec2 p) const {
        return p.x >= minX() && p.x <= maxX() && p.y >= minY() && p.y <= maxY();
    }
    // Shared edges count: (0,0,2,2) and (2,0,2,2) intersect, yet intersection() gives them zero
    // size.
    [[nodiscard]] constexpr bool intersects(const Rect& o) const {
        return !(maxX() < o.minX() || o.maxX() < minX() || maxY() < o.minY() || o.maxY() < minY());
    }
    // The overlap; empty (zero size) when the rectangles do not overlap.
    [[nodiscard]] Rect intersection(const Rect& o) const {
        float x0 = std::max(minX(), o.minX()), y0 = std::max(minY(), o.minY());
        float x1 = std::min(maxX(), o.maxX()), y1 = std::min(maxY(), o.maxY());
        // Without this test, separated rectangles would give a negative size: x from 0..2 and 5..7
        // gives x0 = 5, x1 = 2.
        if (x1 <= x0 || y1 <= y0) return {x0, y0, 0, 0};
        return {x0, y0, x1 - x0, y1 - y0};
    }
    // Empty rectangles still count: (0,0,0,0) joined with (5,5,2,2) gives (0,0,7,7), so start
    // accumulating from a real rectangle.
    [[nodiscard]] Rect unionWith(const Rect& o) const {
        float x0 = std::min(minX(), o.minX()), y0 = std::min(minY(), o.minY());
        float x1 = std::max(maxX(), o.maxX()), y1 = std::max(maxY(), o.maxY());
        return {x0, y0, x1 - x0, y1 - y0};
    }
};

// The design space a director starts with until the program sets its own.
inline constexpr Size kDefaultDesignSize{800, 1280};

// A pixel of a frame (y down) in design space (y up) by the exact-fit policy: each axis
// stretched on its own. The origin for an empty frame.
[[nodiscard]] inline Vec2 exactFitToDesign(Vec2 pixel, Size frame, Size design) {
    if (frame.width <= 0 || frame.height <= 0) return {};
    return {pixel.x * design.width / frame.width, (frame.height - pixel.y) * design.height / frame.height};
}

}  // namespace engine
