#pragma once

#include <SDL.h>

#include <memory>
#include <vector>

#include "engine/Renderer.h"

namespace engine {

// Draws through SDL_RenderGeometry: textures upload on first use with linear filtering.
// Consecutive triangles of one texture and one SDL blend mode go out as one geometry call; a
// batch is sent when the texture or the blend mode changes, before a clip change or a
// read-back, and at the end of the frame, so the draw order is kept exactly. Opaque pictures
// (and colours) drawn at full alpha with alpha blending are drawn without blending: the pixels
// are the same and the rasteriser skips reading the destination.
//
// A lost drawing surface (the phone drops the GL context with the app in the background) is
// met by recreate(): a new SDL renderer on the same window. Every texture keeps its identity;
// one uploaded by the old renderer is made again from its source when it is next drawn.
class SdlRenderer final : public Renderer {
public:
    // `keepInStep`: each frame waits at its end until the rasteriser has drawn it. Offscreen
    // drawing needs it, since nothing else throttles it and queued frames hold their memory.
    // Null (with a log line) when no renderer can be made for the window.
    static std::unique_ptr<SdlRenderer> create(SDL_Window* window, bool keepInStep);
    ~SdlRenderer() override;

    // Destroys the SDL renderer and makes a new one on the same window, as a device reset does;
    // false (with a log line) when no new one can be made. Between frames only.
    bool recreate();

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
    SdlRenderer(SDL_Window* window, SDL_Renderer* renderer, bool keepInStep);
    static SDL_Renderer* makeSdlRenderer(SDL_Window* window);
    SDL_Texture* upload(Texture& texture);
    void updateScale();
    // Sends the pending batch, if any.
    void flush();
    void waitForRasteriser();

    SDL_Window* m_window;
    SDL_Renderer* m_renderer;
    // Alive as long as m_renderer: a texture handle made by it holds it weakly, so a handle that
    // outlives its renderer neither draws nor destroys what died with the renderer.
    std::shared_ptr<const bool> m_life;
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
