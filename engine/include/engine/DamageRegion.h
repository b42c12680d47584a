#pragma once

#include <cstdint>
#include <vector>

namespace engine {

// A rectangle of whole pixels, [x0, x1) x [y0, y1), y down.
struct PixelRect {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;

    constexpr bool operator==(const PixelRect&) const = default;
    [[nodiscard]] constexpr bool empty() const { return x1 <= x0 || y1 <= y0; }
    [[nodiscard]] constexpr std::int64_t area() const {
        return empty() ? 0 : static_cast<std::int64_t>(x1 - x0) * (y1 - y0);
    }
    [[nodiscard]] constexpr bool intersects(const PixelRect& o) const {
        return !empty() && !o.empty() && x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1;
    }
    [[nodiscard]] PixelRect intersection(const PixelRect& o) const;
    [[nodiscard]] PixelRect unionWith(const PixelRect& o) const;
};

// The pixels a frame must draw again, as a few disjoint rectangles. Each rectangle costs a pass
// over the draws that reach it, so boxes that overlap, or whose union adds little area, are
// merged, and no more than kMaxRects remain (the pair whose union adds least is merged).
class DamageRegion {
public:
    static constexpr std::size_t kMaxRects = 8;
    // Area a merge may add, in pixels, and still be cheaper than one more pass.
    static constexpr std::int64_t kMergeSlack = 64 * 64;

    // Everything added is clipped to `bounds` (the drawing surface).
    explicit DamageRegion(PixelRect bounds) : m_bounds(bounds) {}

    void add(PixelRect box);
    void addAll() { add(m_bounds); }

    [[nodiscard]] const std::vector<PixelRect>& rects() const { return m_rects; }
    [[nodiscard]] bool empty() const { return m_rects.empty(); }
    [[nodiscard]] std::int64_t area() const;

private:
    void mergeCheapestPair();

    PixelRect m_bounds;
    std::vector<PixelRect> m_rects;
};

}  // namespace engine
