#include "engine/Renderer.h"

#include <algorithm>

#include "engine/Texture.h"

namespace engine {
namespace {

// Design units a triangle may lie beyond the view and still be culled; covers the rounding of
// clip rectangles to whole pixels (a pixel is under 2 units at any window size the game uses).
constexpr float kCullMargin = 2.0f;

}  // namespace

Rect boundsOf(std::span<const Vertex> vertices) {
    float minX = vertices[0].position.x, maxX = minX;
    float minY = vertices[0].position.y, maxY = minY;
    for (const Vertex& v : vertices) {
        minX = std::min(minX, v.position.x);
        maxX = std::max(maxX, v.position.x);
        minY = std::min(minY, v.position.y);
        maxY = std::max(maxY, v.position.y);
    }
    return {minX, minY, maxX - minX, maxY - minY};
}

bool Renderer::canShow(const Texture* texture, std::span<const Vertex> vertices) const {
    if (vertices.empty()) return false;
    if (texture && texture->coverage() == Coverage::Transparent) return false;
    if (std::none_of(vertices.begin(), vertices.end(), [](const Vertex& v) { return v.color.a != 0; }))
        return false;
    const Rect box = boundsOf(vertices);
    const Size design = m_frame.designSize;
    Rect view{0, 0, design.width, design.height};
    if (auto clip = clipRect()) view = *clip;
    return box.maxX() > view.minX() - kCullMargin && box.minX() < view.maxX() + kCullMargin &&
           box.maxY() > view.minY() - kCullMargin && box.minY() < view.maxY() + kCullMargin;
}

void Renderer::drawTriangles(Texture* texture, std::span<const Vertex> vertices, std::span<const int> indices,
                             BlendMode blend) {
    if (indices.empty() || !canShow(texture, vertices)) return;
    submitTriangles(texture, vertices, indices, blend);
}

void Renderer::drawQuad(Texture* texture, const Vec2 (&corners)[4], Color4B color, const Rect& uv,
                        BlendMode blend) {
    // uv is in texture space with v = 0 at the top: the lower corners take maxY.
    const Vertex vertices[4] = {
        {corners[0], color, {uv.minX(), uv.maxY()}},
        {corners[1], color, {uv.maxX(), uv.maxY()}},
        {corners[2], color, {uv.maxX(), uv.minY()}},
        {corners[3], color, {uv.minX(), uv.minY()}},
    };
    static constexpr int kIndices[6] = {0, 1, 2, 0, 2, 3};
    drawTriangles(texture, vertices, kIndices, blend);
}

}  // namespace engine
