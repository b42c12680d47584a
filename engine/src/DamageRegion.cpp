/*
 * Collects changed pixel boxes as a short list of rectangles that don't overlap. Each new box is
 * cut to the bounds and absorbs the rectangles it touches or can cheaply join. When the list grows
 * past its limit, the cheapest pair is merged and goes through add() again.
 */
#include "engine/DamageRegion.h"

#include <algorithm>
#include <limits>

namespace engine {
namespace {

// The area that merging two disjoint rectangles adds.
std::int64_t mergeCost(const PixelRect& a, const PixelRect& b) {
    // Two 10x10 boxes at x 0 and x 20 have a 30x10 union, so the cost is 300 - 200 = 100.
    return a.unionWith(b).area() - a.area() - b.area();
}

}  // namespace

PixelRect PixelRect::intersection(const PixelRect& o) const {
    PixelRect r{std::max(x0, o.x0), std::max(y0, o.y0), std::min(x1, o.x1), std::min(y1, o.y1)};
    // Boxes that miss each other would give negative sides; they become the plain empty rectangle
    // instead.
    return r.empty() ? PixelRect{} : r;
}

PixelRect PixelRect::unionWith(const PixelRect& o) const {
    // An empty box must not stretch the union towards its own coordinates.
    if (empty()) return o;
    if (o.empty()) return *this;
    return {std::min(x0, o.x0), std::min(y0, o.y0), std::max(x1, o.x1), std::max(y1, o.y1)};
}

void DamageRegion::add(PixelRect box) {
    box = box.intersection(m_bounds);
    if (box.empty()) return;
    // Absorb every rectangle the box overlaps or cheaply joins; the grown box may reach more.
    for (bool grown = true; grown;) {
        grown = false;
        for (auto it = m_rects.begin(); it != m_rects.end(); ++it) {
            if (it->intersects(box) || mergeCost(*it, box) <= kMergeSlack) {
                box = box.unionWith(*it);
                m_rects.erase(it);
                grown = true;
                // The erase invalidated the iterator, and the grown box has to be tested against
                // the whole list again.
                break;
            }
        }
    }
    m_rects.push_back(box);
    if (m_rects.size() > kMaxRects) mergeCheapestPair();
}

void DamageRegion::mergeCheapestPair() {
    std::size_t best0 = 0, best1 = 1;
    std::int64_t bestCost = std::numeric_limits<std::int64_t>::max();
    for (std::size_t i = 0; i < m_rects.size(); ++i) {
        for (std::size_t j = i + 1; j < m_rects.size(); ++j) {
            const std::int64_t cost = mergeCost(m_rects[i], m_rects[j]);
            if (cost < bestCost) bestCost = cost, best0 = i, best1 = j;
        }
    }
    const PixelRect merged = m_rects[best0].unionWith(m_rects[best1]);
    // best1 is the larger index, so erasing it first leaves best0 valid.
    m_rects.erase(m_rects.begin() + static_cast<std::ptrdiff_t>(best1));
    m_rects.erase(m_rects.begin() + static_cast<std::ptrdiff_t>(best0));
    // Two rectangles have gone and at most one comes back, so the list is within its limit again.
    add(merged);  // the union may overlap others
}

std::int64_t DamageRegion::area() const {
    std::int64_t total = 0;
    for (const PixelRect& r : m_rects) total += r.area();
    return total;
}

}  // namespace engine
