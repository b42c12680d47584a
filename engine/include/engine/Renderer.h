#pragma once

#include <cstdint>
#include <optional>
#include <span>

#include "engine/Color.h"
#include "engine/Geometry.h"
#include "engine/Image.h"

namespace engine {

class Texture;

// One corner of a triangle in design space (800 x 1280, y up); texCoord in 0..1 with v = 0
// at the top of the picture.
struct Vertex {
    Vec2 position;
    Color4B color;
    Vec2 texCoord;
};

// What the director tells a renderer of the frame it starts.
struct FrameInfo {
    Color4B clearColor{0, 0, 0, 255};
    Size designSize = kDefaultDesignSize;  // the space the frame's triangles are in
    std::uint64_t number = 0;              // the director's frame count, for log lines
};

// The corners' bounding box; `vertices` must not be empty.
[[nodiscard]] Rect boundsOf(std::span<const Vertex> vertices);

enum class BlendMode { Alpha, Additive };

// Draws triangles in design space; the backend maps design space onto its pixels by the
// director's resolution policy. Valid only between beginFrame() and endFrame().
class Renderer {
public:
    virtual ~Renderer() = default;

    // Starts a frame; its description holds until the next one starts.
    void beginFrame(const FrameInfo& frame) {
        m_frame = frame;
        startFrame(frame);
    }
    // The frame being drawn (before the first one, the default design space).
    [[nodiscard]] const FrameInfo& frame() const { return m_frame; }
    // `texture` may be null for untextured (coloured) triangles. Triangles that cannot show
    // are dropped here, before the backend sees them: a fully transparent picture, every
    // corner's alpha 0, or corners wholly outside the design space or the clip rectangle.
    void drawTriangles(Texture* texture, std::span<const Vertex> vertices, std::span<const int> indices,
                       BlendMode blend);
    // Limits drawing to a design-space rectangle; nullopt draws everywhere.
    virtual void setClipRect(const std::optional<Rect>& designRect) = 0;
    [[nodiscard]] virtual std::optional<Rect> clipRect() const = 0;
    // Shows the frame; false when nothing was presented because nothing changed since the last
    // frame presented (the screen still shows the same picture).
    virtual bool endFrame() = 0;
    // The pixels drawn so far this frame (call before endFrame); nullopt when the backend
    // cannot read them back.
    [[nodiscard]] virtual std::optional<Image> readPixels() { return std::nullopt; }

    // Draws a textured or coloured quad given by its four corners (lower-left, lower-right,
    // upper-right, upper-left) and the texture's sub-rectangle in 0..1 coordinates.
    void drawQuad(Texture* texture, const Vec2 (&corners)[4], Color4B color, const Rect& uv,
                  BlendMode blend);

    // True when triangles with these corners could change a pixel (see drawTriangles).
    [[nodiscard]] bool canShow(const Texture* texture, std::span<const Vertex> vertices) const;

protected:
    // The backend's start of a frame (beginFrame() has recorded `frame`).
    virtual void startFrame(const FrameInfo& frame) = 0;
    // The backend's drawing of triangles that may show, in the order they arrive, under the
    // clip rectangle set when they arrive. A backend may hold them back (to merge them, or to
    // draw only what changed) as long as the pixels are drawn by a read-back or the frame's end.
    virtual void submitTriangles(Texture* texture, std::span<const Vertex> vertices,
                                 std::span<const int> indices, BlendMode blend) = 0;

private:
    FrameInfo m_frame;
};

}  // namespace engine
