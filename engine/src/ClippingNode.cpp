/*
 * Clips children to a stencil by plain rectangles. The stencil's shapes are taken to world space,
 * cut into regions that don't overlap, and the children are drawn once per region with the
 * renderer's clip rectangle set to it. Drawing and the region query share regionsFor(), so equal
 * transforms and clips give equal regions. An inverted node keeps what lies outside the shapes.
 */
#include "engine/ClippingNode.h"

#include <algorithm>
#include <array>

#include "engine/DrawNode.h"
#include "engine/Renderer.h"

namespace engine {
namespace {

// Sorted, unique coordinates of the shapes' edges that lie inside [low, high], with both ends.
std::vector<float> edges(std::span<const Rect> shapes, float low, float high, bool alongX) {
    std::vector<float> out{low, high};
    for (const Rect& r : shapes) {
        const std::array<float, 2> bounds =
            alongX ? std::array<float, 2>{r.minX(), r.maxX()} : std::array<float, 2>{r.minY(), r.maxY()};
        for (float v : bounds) {
            // Strict tests keep low and high from being listed twice and drop edges beyond them.
            if (v > low && v < high) out.push_back(v);
        }
    }
    std::sort(out.begin(), out.end());
    // unique() removes just neighbouring equals, so the sort has to come first.
    out.erase(std::unique(out.begin(), out.end()), out.end());
    return out;
}

// True when the point lies strictly inside a shape; a point on an edge counts as outside.
// decompose() asks about cell centres, between two cuts.
bool covered(std::span<const Rect> shapes, float x, float y) {
    for (const Rect& r : shapes)
        if (!r.empty() && x > r.minX() && x < r.maxX() && y > r.minY() && y < r.maxY()) return true;
    return false;
}

}  // namespace

RefPtr<ClippingNode> ClippingNode::create(RefPtr<Node> stencil) {
    RefPtr<ClippingNode> node(new ClippingNode());
    node->m_stencil = std::move(stencil);
    return node;
}

// The edges of the shapes cut the bounds into a grid, and each cell is judged by its centre.
// Neighbouring kept cells join into a run, and equal runs of successive bands join into one taller
// rectangle. Shapes spanning x 0..10 and 5..15 at the same height give cuts 0, 5, 10, 15 and a
// single rectangle 0..15.
std::vector<Rect> ClippingNode::decompose(std::span<const Rect> shapes, const Rect& bounds,
                                          bool inverted) {
    std::vector<Rect> out;
    if (bounds.empty()) return out;
    const std::vector<float> xs = edges(shapes, bounds.minX(), bounds.maxX(), true);
    const std::vector<float> ys = edges(shapes, bounds.minY(), bounds.maxY(), false);
    // Pieces of the previous band still open for growing upwards, by their x range.
    std::vector<std::size_t> open;
    for (std::size_t j = 0; j + 1 < ys.size(); ++j) {
        const float y0 = ys[j], y1 = ys[j + 1], midY = (y0 + y1) / 2;
        std::vector<std::size_t> nowOpen;
        std::size_t i = 0;
        while (i + 1 < xs.size()) {
            auto inside = [&](std::size_t k) {
                return covered(shapes, (xs[k] + xs[k + 1]) / 2, midY) != inverted;
            };
            if (!inside(i)) {
                ++i;
                continue;
            }
            std::size_t end = i;
            while (end + 2 < xs.size() && inside(end + 1)) ++end;
            const float x0 = xs[i], x1 = xs[end + 1];
            auto same = std::find_if(open.begin(), open.end(), [&](std::size_t k) {
                return out[k].minX() == x0 && out[k].maxX() == x1;
            });
            if (same != open.end()) {
                // The height is measured from the piece's own bottom, so it spans the bands joined
                // so far.
                out[*same].size.height = y1 - out[*same].minY();
                nowOpen.push_back(*same);
            } else {
                out.push_back({x0, y0, x1 - x0, y1 - y0});
                nowOpen.push_back(out.size() - 1);
            }
            i = end + 1;
        }
        // A piece not continued in this band closes here, so it can't grow across a gap.
        open = std::move(nowOpen);
    }
    return out;
}

// A DrawNode gives one rectangle per shape; another kind of stencil counts as its content box.
// Without a stencil the list is empty: nothing shows, or everything within the bounds when
// inverted.
std::vector<Rect> ClippingNode::stencilRects(const AffineTransform& world) const {
    std::vector<Rect> rects;
    if (!m_stencil) return rects;
    const AffineTransform stencilWorld = world.after(m_stencil->nodeToParentTransform());
    if (auto* drawing = dynamic_cast<const DrawNode*>(m_stencil.get())) {
        for (const Rect& r : drawing->shapeBounds()) rects.push_back(stencilWorld.applyToRect(r));
    } else {
        const Size size = m_stencil->contentSize();
        rects.push_back(stencilWorld.applyToRect({0, 0, size.width, size.height}));
    }
    std::erase_if(rects, [](const Rect& r) { return r.empty(); });
    return rects;
}

std::vector<Rect> ClippingNode::regionsFor(const AffineTransform& world,
                                           const std::optional<Rect>& currentClip,
                                           Size designSize) const {
    const std::vector<Rect> shapes = stencilRects(world);
    Rect bounds;
    // The clip in force comes first, so a nested clipping node can't draw outside its ancestor's
    // region.
    if (currentClip) {
        bounds = *currentClip;
    } else if (m_inverted) {
        bounds = Rect{{0, 0}, designSize};
    } else if (!shapes.empty()) {
        bounds = shapes.front();
        for (const Rect& r : shapes) bounds = bounds.unionWith(r);
    }
    return decompose(shapes, bounds, m_inverted);
}

std::vector<Rect> ClippingNode::stencilWorldRects() const {
    return stencilRects(nodeToWorldTransform());
}

std::vector<Rect> ClippingNode::visibleRegions(const std::optional<Rect>& currentClip,
                                               Size designSize) const {
    return regionsFor(nodeToWorldTransform(), currentClip, designSize);
}

void ClippingNode::visit(Renderer& renderer, const VisitState& parent) {
    if (!isVisible()) return;
    const std::optional<Rect> previous = renderer.clipRect();
    const VisitState own = displayedState(parent);
    for (const Rect& region : regionsFor(own.transform, previous, renderer.frame().designSize)) {
        renderer.setClipRect(region);
        // The children get the parent's state, not the one computed above, which serves to place
        // the stencil. As regions don't overlap, translucent children aren't blended twice in one
        // spot.
        visitChildren(renderer, parent, true);
    }
    // Siblings drawn later must find the clip as it was, including no clip at all.
    renderer.setClipRect(previous);
}

}  // namespace engine
