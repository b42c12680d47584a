// What the renderer draws again: the draws that differ between two frames (DrawList), and the
// few rectangles their pixels are merged into (DamageRegion).
#include <gtest/gtest.h>

#include <algorithm>
#include <tuple>
#include <string>
#include <vector>

#include "engine/DamageRegion.h"
#include "engine/DrawList.h"

using engine::DamageRegion;
using engine::DrawList;
using engine::PixelRect;
using engine::Rect;

namespace {

// A frame's draw, given by what tells draws apart.
struct Quad {
    float x = 0, y = 0;  // lower-left corner of a 10 x 10 square
    // The pointer is borrowed: the caller must keep the texture alive until frameOf has added the
    // draw to a list.
    engine::Texture* texture = nullptr;
    std::uint8_t alpha = 255;
    std::optional<Rect> clip;
};

Quad quad(float x, float y, engine::Texture* texture = nullptr, std::uint8_t alpha = 255,
          std::optional<Rect> clip = std::nullopt) {
    return Quad{x, y, texture, alpha, clip};
}

// Adds one draw for each quad in the vector's order, so an index in Changes can be read as a
// position in the vector that a case gives.
DrawList frameOf(const std::vector<Quad>& quads) {
    DrawList list;
    for (const Quad& q : quads) {
        const engine::Color4B c{255, 255, 255, q.alpha};
        // The corners run counterclockwise from the lower left. The texture's v is 1 at the bottom
        // and 0 at the top, opposite to y.
        const engine::Vertex v[4] = {{{q.x, q.y}, c, {0, 1}},
                                     {{q.x + 10, q.y}, c, {1, 1}},
                                     {{q.x + 10, q.y + 10}, c, {1, 0}},
                                     {{q.x, q.y + 10}, c, {0, 0}}};
        // Two triangles that share the diagonal from corner 0 to corner 2.
        static constexpr int kIndices[6] = {0, 1, 2, 0, 2, 3};
        list.add(q.texture, v, kIndices, engine::BlendMode::Alpha, q.clip);
    }
    return list;
}

engine::RefPtr<engine::Texture> picture() { return engine::Texture::create(engine::Image{1, 1, {1, 2, 3, 255}}); }

struct ChangeCase {
    const char* name;
    std::vector<Quad> shown, next;
    // Indices in drawn refer to next and indices in gone refer to shown, so the same number in
    // both lists need not mean the same draw.
    std::vector<std::uint32_t> drawn, gone;
};

class DrawListChangesTest : public ::testing::TestWithParam<ChangeCase> {};

TEST_P(DrawListChangesTest, ListsTheDrawsThatDiffer) {
    const ChangeCase& c = GetParam();
    // The newer frame is asked and the older one is the argument; the other way round, drawn and
    // gone would change roles. Both lists are temporaries that end with this statement, so the
    // result must not depend on them.
    const DrawList::Changes changes = frameOf(c.next).changesSince(frameOf(c.shown));
    EXPECT_EQ(changes.drawn, c.drawn);
    EXPECT_EQ(changes.gone, c.gone);
}

// The squares are 10 wide and start 20 apart, so they do not overlap, and position alone tells
// them apart.
const Quad a = quad(0, 0), b = quad(20, 0), c = quad(40, 0), d = quad(60, 0);

// A changed draw appears in both lists: in OneMoved the square at x = 20 is gone and the one at x
// = 21 is drawn. Order counts too: in TwoSwapped b is kept, while c is gone from index 2 and drawn
// at index 1. A plain insertion or removal fills one list, because the draws after it still match
// although their indices have shifted.
INSTANTIATE_TEST_SUITE_P(
    Frames, DrawListChangesTest,
    ::testing::Values(ChangeCase{"Same", {a, b, c}, {a, b, c}, {}, {}},
                      ChangeCase{"BothEmpty", {}, {}, {}, {}},
                      ChangeCase{"FirstFrame", {}, {a, b}, {0, 1}, {}},
                      ChangeCase{"AllGone", {a, b}, {}, {}, {0, 1}},
                      ChangeCase{"OneMoved", {a, b, c}, {a, quad(21, 0), c}, {1}, {1}},
                      ChangeCase{"Faded", {a, b, c}, {a, b, quad(40, 0, nullptr, 128)}, {2}, {2}},
                      ChangeCase{"ClipMoved", {a, quad(20, 0, nullptr, 255, Rect{0, 0, 50, 50})},
                                 {a, quad(20, 0, nullptr, 255, Rect{0, 0, 50, 60})}, {1}, {1}},
                      ChangeCase{"Inserted", {a, b, c}, {a, d, b, c}, {1}, {}},
                      ChangeCase{"Removed", {a, b, c, d}, {a, c, d}, {}, {1}},
                      // Moved to the front: only it changed places, the others kept their order.
                      ChangeCase{"BroughtToFront", {a, b, c, d}, {b, c, d, a}, {3}, {0}},
                      // Of two that changed places one stays; the other is drawn again.
                      ChangeCase{"TwoSwapped", {a, b, c}, {a, c, b}, {1}, {2}},
                      // Equal draws pair in order; the extra one is the change.
                      ChangeCase{"ADuplicateMore", {a, a}, {a, a, a}, {2}, {}},
                      ChangeCase{"EverythingNew", {a, b}, {c, d}, {0, 1}, {0, 1}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DrawListTest, ADrawWithAnotherTextureIsAnotherDraw) {
    // The two textures have equal pixels but are separate objects, so the difference found below
    // comes from the object a draw refers to and not from its content.
    engine::RefPtr<engine::Texture> one = picture(), two = picture();
    const DrawList shown = frameOf({quad(0, 0, one.get())});
    EXPECT_TRUE(frameOf({quad(0, 0, one.get())}).changesSince(shown).empty());
    const DrawList::Changes changes = frameOf({quad(0, 0, two.get())}).changesSince(shown);
    EXPECT_EQ(changes.drawn, std::vector<std::uint32_t>{0});
    EXPECT_EQ(changes.gone, std::vector<std::uint32_t>{0});
}

TEST(DrawListTest, KeepsItsTexturesAliveAndItsDrawsBounds) {
    engine::RefPtr<engine::Texture> texture = picture();
    DrawList list = frameOf({quad(5, 7, texture.get())});
    // One reference is the test's handle and the other is the list's own, taken although frameOf
    // passed a bare pointer.
    EXPECT_EQ(texture->referenceCount(), 2u) << "a shown frame's texture cannot be freed and its address reused";
    // Rect takes an origin and a size, so this is the square from (5, 7) to (15, 17).
    EXPECT_EQ(list[0].bounds, (Rect{5, 7, 10, 10}));
    EXPECT_EQ(list.vertices(list[0]).size(), 4u);
    EXPECT_EQ(list.indices(list[0]).size(), 6u);
    list.clear();
    EXPECT_EQ(texture->referenceCount(), 1u);
}

struct RegionCase {
    const char* name;
    std::vector<PixelRect> boxes;
    std::vector<PixelRect> expected;  // in any order
};

class DamageRegionTest : public ::testing::TestWithParam<RegionCase> {};

TEST_P(DamageRegionTest, MergesBoxesIntoAFewDisjointRectangles) {
    // PixelRect takes two corners, x0, y0, x1, y1, where Rect takes a size.
    DamageRegion region(PixelRect{0, 0, 1000, 1000});
    for (const PixelRect& box : GetParam().boxes) region.add(box);
    std::vector<PixelRect> got = region.rects();
    std::vector<PixelRect> expected = GetParam().expected;
    // Both lists are sorted because the order of the merged rectangles is not part of what is
    // tested. The corner is enough as a key: two disjoint rectangles with an area cannot share it.
    auto order = [](const PixelRect& l, const PixelRect& r) { return std::tie(l.x0, l.y0) < std::tie(r.x0, r.y0); };
    std::sort(got.begin(), got.end(), order);
    std::sort(expected.begin(), expected.end(), order);
    EXPECT_EQ(got, expected);
    for (std::size_t i = 0; i < got.size(); ++i)
        for (std::size_t j = i + 1; j < got.size(); ++j) EXPECT_FALSE(got[i].intersects(got[j]));
}

// Merging takes the bounding box, even where that adds pixels: the Overlapping boxes cover 17,500
// pixels and their result covers 22,500. Touching boxes merge at a shared edge without any
// overlap. Empty has x0 equal to x1, so it has no area and leaves no rectangle.
INSTANTIATE_TEST_SUITE_P(
    Boxes, DamageRegionTest,
    ::testing::Values(RegionCase{"None", {}, {}},
                      RegionCase{"Empty", {{10, 10, 10, 20}}, {}},
                      RegionCase{"FarApart", {{0, 0, 100, 100}, {500, 500, 600, 600}},
                                 {{0, 0, 100, 100}, {500, 500, 600, 600}}},
                      RegionCase{"Overlapping", {{0, 0, 100, 100}, {50, 50, 150, 150}}, {{0, 0, 150, 150}}},
                      RegionCase{"Touching", {{0, 0, 100, 100}, {100, 0, 200, 100}}, {{0, 0, 200, 100}}},
                      // A box that joins two others makes them one.
                      RegionCase{"Bridged", {{0, 0, 100, 100}, {300, 0, 400, 100}, {90, 0, 310, 100}},
                                 {{0, 0, 400, 100}}},
                      RegionCase{"ClippedToTheSurface", {{-50, -50, 50, 50}, {990, 990, 1200, 1200}},
                                 {{0, 0, 50, 50}, {990, 990, 1000, 1000}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DamageRegionLimitTest, KeepsAtMostItsRectangleCount) {
    DamageRegion region(PixelRect{0, 0, 2000, 2000});
    // A diagonal of small boxes, too far apart to merge cheaply.
    for (int i = 0; i < 20; ++i) region.add({i * 100, i * 100, i * 100 + 10, i * 100 + 10});
    // Twenty boxes go in, so staying within the limit may force merges that cover undamaged
    // pixels. The loop below checks the other side of that bargain: no damaged box may be lost.
    EXPECT_LE(region.rects().size(), DamageRegion::kMaxRects);
    for (int i = 0; i < 20; ++i) {
        const PixelRect box{i * 100, i * 100, i * 100 + 10, i * 100 + 10};
        // A box counts as covered when one rectangle contains it whole, that is, when cutting the
        // box to the rectangle leaves it unchanged. The two rects() calls must refer to the same
        // container, since their iterators are used as a pair.
        EXPECT_TRUE(std::any_of(region.rects().begin(), region.rects().end(),
                                [&](const PixelRect& r) { return r.intersection(box) == box; }))
            << "box " << i << " is not covered";
    }
    // Marking the whole surface replaces the rectangles gathered so far with a single one.
    region.addAll();
    EXPECT_EQ(region.rects(), std::vector<PixelRect>{(PixelRect{0, 0, 2000, 2000})});
    EXPECT_EQ(region.area(), 2000 * 2000);
}

}  // namespace
