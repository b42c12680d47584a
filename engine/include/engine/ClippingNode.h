#pragma once

#include <optional>
#include <span>
#include <vector>

#include "engine/Node.h"

namespace engine {

// Shows its children only inside (or, inverted, only outside) the shape of a stencil node.
//
// The stencil is not a child: it is placed in this node's space as if it were one, and is
// never drawn. Its shape is a set of rectangles: a DrawNode's shape bounds, or the content
// rectangle of any other node (a Sprite's picture rectangle). A rotated or skewed stencil
// uses the axis-aligned bounds of each rectangle in world space.
//
// Drawing uses the renderer's clip rectangle, not a stencil buffer: the visible region - the
// union of the stencil rectangles, or for an inverted node the part of the current clip (the
// design area when none) outside that union - is cut by the current clip and split into
// disjoint rectangles, and the children are drawn once per rectangle. A node without a
// stencil shows nothing, or everything when inverted.
class ClippingNode : public Node {
public:
    static RefPtr<ClippingNode> create(RefPtr<Node> stencil = nullptr);

    void setStencil(RefPtr<Node> stencil) { m_stencil = std::move(stencil); }
    [[nodiscard]] Node* stencil() const { return m_stencil.get(); }
    [[nodiscard]] bool isInverted() const { return m_inverted; }
    void setInverted(bool inverted) { m_inverted = inverted; }

    // The stencil's rectangles in world space (empty without a stencil).
    [[nodiscard]] std::vector<Rect> stencilWorldRects() const;
    // The disjoint world rectangles the children are drawn in, under `currentClip` (none: the
    // whole design space, `designSize`).
    [[nodiscard]] std::vector<Rect> visibleRegions(const std::optional<Rect>& currentClip,
                                                   Size designSize = kDefaultDesignSize) const;

    // Splits `region` into disjoint rectangles covering exactly the part of `bounds` inside
    // the union of `shapes` (or outside it when `inverted`). Neighbouring pieces are merged:
    // first along x within a band, then bands with equal pieces along y.
    [[nodiscard]] static std::vector<Rect> decompose(std::span<const Rect> shapes,
                                                     const Rect& bounds, bool inverted);

    void visit(Renderer& renderer, const VisitState& parent) override;

protected:
    ClippingNode() = default;

private:
    [[nodiscard]] std::vector<Rect> stencilRects(const AffineTransform& world) const;
    [[nodiscard]] std::vector<Rect> regionsFor(const AffineTransform& world,
                                               const std::optional<Rect>& currentClip,
                                               Size designSize) const;

    RefPtr<Node> m_stencil;
    bool m_inverted = false;
};

}  // namespace engine
