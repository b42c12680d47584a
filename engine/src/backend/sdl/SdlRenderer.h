#pragma once

#include <SDL.h>

#include <vector>

#include "engine/Renderer.h"

namespace engine {

// Draws through SDL_RenderGeometry: textures upload on first use with linear filtering.
// Consecutive triangles of one texture and one SDL blend mode go out as one geometry call; a
// batch is sent when the texture or the blend mode changes, before a clip change or a
// read-back, and at the end of the frame, so the draw order is kept exactly. Opaque pictures
// (and colours) drawn at full alpha with alpha blending are drawn without blending: the pixels
// are the same and the rasteriser skips reading the destination.
class SdlRenderer final : public Renderer {
public:
    // `keepInStep`: each frame waits at its end until the rasteriser has drawn it. Offscreen
    // drawing needs it, since nothing else throttles it and queued frames hold their memory.
    SdlRenderer(SDL_Renderer* renderer, bool keepInStep);
    ~SdlRenderer() override;

    void beginFrame(Color4B clearColor) override;
    void setClipRect(const std::optional<Rect>& designRect) override;
    [[nodiscard]] std::optional<Rect> clipRect() const override { return m_clip; }
    void endFrame() override;
    [[nodiscard]] std::optional<Image> readPixels() override;

    [[nodiscard]] SDL_Renderer* sdlRenderer() const { return m_renderer; }

protected:
    void submitTriangles(Texture* texture, std::span<const Vertex> vertices, std::span<const int> indices,
                         BlendMode blend) override;

private:
    SDL_Texture* upload(Texture& texture);
    void updateScale();
    // Sends the pending batch, if any.
    void flush();
    void waitForRasteriser();

    SDL_Renderer* m_renderer;
    std::optional<Rect> m_clip;
    float m_scaleX = 1, m_scaleY = 1;  // design units to pixels
    float m_pixelHeight = 0;
    bool m_keepInStep;
    // The pending batch: all of one texture (null: untextured) and one blend mode.
    SDL_Texture* m_batchTexture = nullptr;
    SDL_BlendMode m_batchBlend = SDL_BLENDMODE_BLEND;
    std::vector<SDL_Vertex> m_vertices;
    std::vector<int> m_indices;
};

}  // namespace engine
