#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "engine/Geometry.h"
#include "engine/Ref.h"
#include "engine/Renderer.h"
#include "engine/Texture.h"

namespace engine {

// One draw of a frame as the renderer received it: triangles of one texture (or none) under one
// blend mode and clip rectangle, in design space.
struct DrawCommand {
    // Held, so that a texture drawn in a frame still shown cannot be freed and another made at
    // its address: equal pointers then mean equal pixels (a texture's pixels never change).
    RefPtr<Texture> texture;
    BlendMode blend = BlendMode::Alpha;
    std::optional<Rect> clip;
    std::uint32_t firstVertex = 0, vertexCount = 0;
    std::uint32_t firstIndex = 0, indexCount = 0;  // indices count from the command's first vertex
    // The corners' bounding box (the clip rectangle not applied): the draw changes no pixel
    // outside it.
    Rect bounds;
    std::uint64_t hash = 0;  // of everything above but the bounds
};

// A frame's draws in order, kept so that the next frame can be compared with it: where both
// draw the same things in the same order, the pixels are the same.
class DrawList {
public:
    void clear();
    void add(Texture* texture, std::span<const Vertex> vertices, std::span<const int> indices, BlendMode blend,
             const std::optional<Rect>& clip);

    [[nodiscard]] std::size_t size() const { return m_commands.size(); }
    [[nodiscard]] bool empty() const { return m_commands.empty(); }
    [[nodiscard]] const DrawCommand& operator[](std::size_t i) const { return m_commands[i]; }
    [[nodiscard]] const std::vector<DrawCommand>& commands() const { return m_commands; }
    [[nodiscard]] std::span<const Vertex> vertices(const DrawCommand& command) const {
        return {m_vertices.data() + command.firstVertex, command.vertexCount};
    }
    [[nodiscard]] std::span<const int> indices(const DrawCommand& command) const {
        return {m_indices.data() + command.firstIndex, command.indexCount};
    }

    // What differs from the frame `shown`: the draws of this frame that it has not, and its
    // draws that this frame has not. A draw is in both only when it is equal in both and in the
    // same order relative to the other draws in both; so a pixel that no listed draw touches is
    // made by the same draws in the same order in both frames.
    struct Changes {
        std::vector<std::uint32_t> drawn;  // indices into this list
        std::vector<std::uint32_t> gone;   // indices into `shown`
        [[nodiscard]] bool empty() const { return drawn.empty() && gone.empty(); }
    };
    [[nodiscard]] Changes changesSince(const DrawList& shown) const;

private:
    [[nodiscard]] bool sameDraw(std::size_t i, const DrawList& other, std::size_t j) const;

    std::vector<DrawCommand> m_commands;
    std::vector<Vertex> m_vertices;
    std::vector<int> m_indices;
};

}  // namespace engine
