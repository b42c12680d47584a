#include "engine/Renderer.h"

namespace engine {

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
