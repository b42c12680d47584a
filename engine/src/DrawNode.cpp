/*
 * Builds up coloured triangles in the node's own space and replays them at draw time. The shape
 * methods append vertices and indices through addFan, on which segments and outlines are built
 * too, and the rectangle and polygon methods also record a box in m_bounds. Shapes accumulate
 * until clear. draw writes a transformed and tinted copy into m_scratch, so the stored geometry
 * can be drawn again under another transform or opacity.
 */
#include "engine/DrawNode.h"

#include <algorithm>

namespace engine {

RefPtr<DrawNode> DrawNode::create() {
    return RefPtr<DrawNode>(new DrawNode());
}

void DrawNode::addFan(std::span<const Vec2> points, Color4B color) {
    if (points.size() < 3) return;
    const int base = static_cast<int>(m_vertices.size());
    for (Vec2 p : points) m_vertices.push_back({p, color, {}});
    // The triangles all share the first point, so the points must outline a convex shape. Four
    // points with base 8 give 8,9,10 and 8,10,11.
    for (int i = 1; i + 1 < static_cast<int>(points.size()); ++i) {
        m_indices.insert(m_indices.end(), {base, base + i, base + i + 1});
    }
}

void DrawNode::addSegment(Vec2 from, Vec2 to, float width, Color4B color) {
    const Vec2 along = to - from;
    const float length = along.length();
    if (length <= 0 || width <= 0) return;
    // Perpendicular to the segment and half a width long: (0,0) to (10,0) with width 4 gives
    // (0,2), so the band spans y -2 to 2.
    const Vec2 normal = Vec2{-along.y, along.x} * (width / 2 / length);
    const Vec2 quad[4] = {from - normal, to - normal, to + normal, from + normal};
    addFan(quad, color);
}

void DrawNode::addOutline(std::span<const Vec2> points, float width, Color4B color) {
    // Each edge is a band centred on it, lengthened by half the width at both ends so that
    // the corners are closed.
    for (std::size_t i = 0; i < points.size(); ++i) {
        // The modulo joins the last point back to the first.
        Vec2 a = points[i], b = points[(i + 1) % points.size()];
        const Vec2 along = b - a;
        const float length = along.length();
        // Repeated points give an edge without direction, and the division below would be by zero.
        if (length <= 0) continue;
        const Vec2 extend = along * (width / 2 / length);
        addSegment(a - extend, b + extend, width, color);
    }
}

void DrawNode::addBounds(std::span<const Vec2> points, float grow) {
    if (points.empty()) return;
    float x0 = points[0].x, x1 = points[0].x, y0 = points[0].y, y1 = points[0].y;
    for (Vec2 p : points) {
        x0 = std::min(x0, p.x);
        x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y);
        y1 = std::max(y1, p.y);
    }
    m_bounds.push_back({x0 - grow, y0 - grow, x1 - x0 + 2 * grow, y1 - y0 + 2 * grow});
}

void DrawNode::drawSolidRect(Vec2 origin, Vec2 destination, Color4B color) {
    const Vec2 quad[4] = {
        origin, {destination.x, origin.y}, destination, {origin.x, destination.y}};
    addFan(quad, color);
    addBounds(quad, 0);
}

void DrawNode::drawRect(Vec2 origin, Vec2 destination, Color4B color, float lineWidth) {
    const Vec2 quad[4] = {
        origin, {destination.x, origin.y}, destination, {origin.x, destination.y}};
    addOutline(quad, lineWidth, color);
    addBounds(quad, lineWidth / 2);
}

void DrawNode::drawPolygon(std::span<const Vec2> points, Color4B fill, float borderWidth,
                           Color4B border) {
    if (points.size() < 3) return;
    addFan(points, fill);
    const bool bordered = borderWidth > 0;
    if (bordered) addOutline(points, borderWidth, border);
    // The border is centred on the edge, so only half of it reaches beyond the fill.
    addBounds(points, bordered ? borderWidth / 2 : 0);
}

void DrawNode::drawSegment(Vec2 from, Vec2 to, float width, Color4B color) {
    addSegment(from, to, width, color);
}

void DrawNode::clear() {
    // Indices are positions in m_vertices, so both lists must be emptied together.
    m_vertices.clear();
    m_indices.clear();
    m_bounds.clear();
}

void DrawNode::draw(Renderer& renderer, const AffineTransform& world, std::uint8_t opacity,
                    Color3B color) {
    if (m_indices.empty() || opacity == 0) return;
    m_scratch.resize(m_vertices.size());
    for (std::size_t i = 0; i < m_vertices.size(); ++i) {
        const Vertex& v = m_vertices[i];
        m_scratch[i] = {world.apply(v.position),
                        {multiplyChannel(v.color.r, color.r), multiplyChannel(v.color.g, color.g),
                         multiplyChannel(v.color.b, color.b), multiplyChannel(v.color.a, opacity)},
                        {}};
    }
    renderer.drawTriangles(nullptr, m_scratch, m_indices, BlendMode::Alpha);
}

}  // namespace engine
