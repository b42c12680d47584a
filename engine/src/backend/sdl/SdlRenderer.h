#pragma once

#include <SDL.h>

#include <array>
#include <memory>
#include <vector>

#include "EglBackBuffer.h"
#include "engine/DamageRegion.h"
#include "engine/DrawList.h"
#include "engine/Renderer.h"

namespace engine {

// Draws through SDL_RenderGeometry, and only what changed: a frame's draws are recorded, and at
// its end compared with those of the frame on the screen (DrawList::changesSince). The pixels of
// the draws that differ make the damage (DamageRegion); only that is cleared and drawn again,
// each rectangle with a scissor, into a retained target texture that holds the whole picture.
// The present copies to the back buffer what it lacks of that picture: where the back buffer
// holds an earlier frame (EglBackBuffer), the damage since that frame, else all of it. A frame
// with nothing changed is neither drawn nor presented: the screen keeps the same picture.
//
// Drawing: textures upload on first use with linear filtering. Consecutive draws of one
// texture, one SDL blend mode and one scissor go out as one geometry call, so the draw order is
// kept exactly. Opaque pictures (and colours) drawn at full alpha with alpha blending are drawn
// without blending: the pixels are the same and the rasteriser skips reading the destination.
//
// ENGINE_REDRAW_CHECK=1 in the environment draws every frame a second time in full into another
// texture and compares the pixels, and compares the presented screen with the picture, logging
// one error line for a frame that differs (tests).
//
// A lost drawing surface (the phone drops the GL context with the app in the background) is
// met by recreate(): a new SDL renderer on the same window, and the next frame drawn in full.
// Every texture keeps its identity; one uploaded by the old renderer is made again from its
// source when it is next drawn.
class SdlRenderer final : public Renderer {
public:
    // `keepInStep`: each presented frame waits until the rasteriser has drawn it. Offscreen
    // drawing needs it, since nothing else throttles it and queued frames hold their memory.
    // Null (with a log line) when no renderer can be made for the window.
    static std::unique_ptr<SdlRenderer> create(SDL_Window* window, bool keepInStep);
    ~SdlRenderer() override;

    // Destroys the SDL renderer and makes a new one on the same window, as a device reset does;
    // false (with a log line) when no new one can be made. Between frames only.
    bool recreate();
    // The screen lost its picture (a window uncovered): the next frame presents it again even
    // when nothing changed.
    void presentAgain() { m_presentAgain = true; }

    void startFrame(const FrameInfo& frame) override;
    void setClipRect(const std::optional<Rect>& designRect) override { m_clip = designRect; }
    [[nodiscard]] std::optional<Rect> clipRect() const override { return m_clip; }
    bool endFrame() override;
    // The picture of the draws so far; later draws of the frame are compared with these.
    [[nodiscard]] std::optional<Image> readPixels() override;

    [[nodiscard]] SDL_Renderer* sdlRenderer() const { return m_renderer; }

protected:
    void submitTriangles(Texture* texture, std::span<const Vertex> vertices, std::span<const int> indices,
                         BlendMode blend) override;

private:
    // Design space to pixels (y down) at the output's size, as a frame found it.
    struct PixelMapping {
        float scaleX = 1, scaleY = 1;
        int width = 0, height = 0;
        bool operator==(const PixelMapping&) const = default;
    };

    SdlRenderer(SDL_Window* window, SDL_Renderer* renderer, bool keepInStep);
    static SDL_Renderer* makeSdlRenderer(SDL_Window* window);
    SDL_Texture* upload(Texture& texture);
    [[nodiscard]] PixelRect outputRect() const;
    [[nodiscard]] PixelRect clipPixels(const Rect& designRect) const;
    // The pixels that triangles within `box` (design space) may change under `clip`.
    [[nodiscard]] PixelRect pixelBounds(const Rect& box, const std::optional<Rect>& clip) const;
    void addDamage(DamageRegion& region, const DrawList& list, const DrawCommand& command) const;
    // Makes the retained target (again) when it is missing or not the output's size.
    void prepareTarget();
    SDL_Texture* makeTarget() const;
    // Draws what the recorded frame changed into the retained target (without one, all of it
    // on the screen).
    void drawChanges();
    [[nodiscard]] DamageRegion damage() const;
    // Clears `area` of the current render target and draws every recorded draw that reaches it.
    void drawArea(const PixelRect& area);
    void addToBatch(const DrawCommand& command, const PixelRect& scissor);
    // Sends the pending batch, if any.
    void flush();
    // Copies to the back buffer what it lacks of the target's picture.
    void copyToScreen();
    void checkAgainstFullRedraw();
    void checkScreen();
    std::optional<Image> readTarget(SDL_Texture* target);
    void waitForRasteriser();

    SDL_Window* m_window;
    SDL_Renderer* m_renderer;
    // Alive as long as m_renderer: a texture handle made by it holds it weakly, so a handle that
    // outlives its renderer neither draws nor destroys what died with the renderer.
    std::shared_ptr<const bool> m_life;
    bool m_keepInStep;
    bool m_check;

    // The frame being recorded, and the one the retained target shows.
    DrawList m_frame, m_shown;
    std::optional<Rect> m_clip;
    Color4B m_clearColor{0, 0, 0, 255};
    PixelMapping m_mapping;
    // What m_shown was drawn with; false when the target holds nothing to build on.
    bool m_shownValid = false;
    Color4B m_shownClear{0, 0, 0, 255};
    PixelMapping m_shownMapping;

    // Made by m_renderer, which destroys them with itself. Null target: no render targets, so
    // every frame is drawn in full on the screen.
    SDL_Texture* m_target = nullptr;
    SDL_Texture* m_checkTarget = nullptr;
    int m_targetWidth = 0, m_targetHeight = 0;
    bool m_targetChanged = false;  // since the last present
    bool m_presentAgain = false;
    EglBackBuffer m_backBuffer;
    // What was drawn into the target since the last present, and in the last presents, the
    // latest first: a back buffer some presents old lacks those.
    static constexpr std::size_t kPresentsKept = 3;
    std::vector<PixelRect> m_unpresented;
    std::array<std::vector<PixelRect>, kPresentsKept> m_presented;

    // The pending batch: all of one texture (null: untextured), one blend mode, one scissor.
    SDL_Texture* m_batchTexture = nullptr;
    SDL_BlendMode m_batchBlend = SDL_BLENDMODE_BLEND;
    PixelRect m_batchScissor;
    std::vector<SDL_Vertex> m_vertices;
    std::vector<int> m_indices;
};

}  // namespace engine
