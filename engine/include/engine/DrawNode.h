#pragma once

#include <span>
#include <vector>

#include "engine/Node.h"
#include "engine/Renderer.h"

namespace engine {

// Shapes drawn in the node's own space: filled and outlined rectangles, convex polygons and
// line segments. Everything is kept until clear() and drawn in one batch. The node colour and
// opacity tint the shapes' own colours.
//
// Every rectangle and polygon also records its bounds (border included; a border is
// centred on the shape's edge), which is what a clipping node uses when this node is its
// stencil.
class DrawNode : public Node {
public:
    static RefPtr<DrawNode> create();

    // The rectangle spanned by two opposite corners.
    void drawSolidRect(Vec2 origin, Vec2 destination, Color4B color);
    void drawRect(Vec2 origin, Vec2 destination, Color4B color, float lineWidth = 1);
    // A convex polygon, filled, with a border when borderWidth > 0.
    void drawPolygon(std::span<const Vec2> points, Color4B fill, float borderWidth, Color4B border);
    void drawSegment(Vec2 from, Vec2 to, float width, Color4B color);
    void clear();

    // The bounds of every shape drawn since the last clear(), in the node's space, in order.
    [[nodiscard]] const std::vector<Rect>& shapeBounds() const { return m_bounds; }
    [[nodiscard]] bool isEmpty() const { return m_vertices.empty(); }

    void draw(Renderer& renderer, const AffineTransform& world, std::uint8_t opacity,
              Color3B color) override;

protected:
    DrawNode() = default;

private:
    void addFan(std::span<const Vec2> points, Color4B color);
    void addSegment(Vec2 from, Vec2 to, float width, Color4B color);
    void addOutline(std::span<const Vec2> points, float width, Color4B color);
    void addBounds(std::span<const Vec2> points, float grow);

    std::vector<Vertex> m_vertices;  // in the node's space
    std::vector<int> m_indices;
    std::vector<Rect> m_bounds;
    std::vector<Vertex> m_scratch;  // world-space copy made each draw
};

}  // namespace engine
