#pragma once

#include <SDL.h>

#include <vector>

#include "engine/Renderer.h"

namespace engine {

// Draws through SDL_RenderGeometry: every quad is two triangles, textures upload on first use
// with linear filtering, untextured triangles use the blend draw mode.
class SdlRenderer final : public Renderer {
public:
    explicit SdlRenderer(SDL_Renderer* renderer);
    ~SdlRenderer() override;

    void beginFrame(Color4B clearColor) override;
    void drawTriangles(Texture* texture, std::span<const Vertex> vertices, std::span<const int> indices,
                       BlendMode blend) override;
    void setClipRect(const std::optional<Rect>& designRect) override;
    [[nodiscard]] std::optional<Rect> clipRect() const override { return m_clip; }
    void endFrame() override;
    [[nodiscard]] std::optional<Image> readPixels() override;

    [[nodiscard]] SDL_Renderer* sdlRenderer() const { return m_renderer; }

private:
    SDL_Texture* upload(Texture& texture);
    void updateScale();

    SDL_Renderer* m_renderer;
    std::optional<Rect> m_clip;
    float m_scaleX = 1, m_scaleY = 1;  // design units to pixels
    float m_pixelHeight = 0;
    std::vector<SDL_Vertex> m_vertices;
};

}  // namespace engine
