/*
 * Checks how a clipping node turns stencil rectangles into the pieces where its content shows,
 * first as plain geometry and then through drawn frames. The parameterised cases call decompose
 * directly, compare its exact list, and confirm that list by pairwise overlap checks and point
 * sampling. The NodesTest cases build a small scene, draw a frame and read the recorded batches,
 * whose clip rectangles tell which piece each draw was limited to.
 */
#include <vector>

#include "NodesFixture.h"
#include "engine/ClippingNode.h"
#include "engine/DrawNode.h"
#include "engine/LayerColor.h"
#include "engine/ScrollView.h"
#include "engine/Sprite.h"

using namespace engine;

namespace {

struct RegionCase {
    // Becomes the suffix of the generated test's name, so it must be unique among the rows and
    // hold only letters, digits or underscores.
    const char* name;
    std::vector<Rect> shapes;
    Rect bounds;
    // False keeps the union of the shapes cut to the bounds; true keeps the bounds minus that
    // union.
    bool inverted;
    std::vector<Rect> expected;  // exact, in output order (bands bottom to top)
};

class DecomposeTest : public ::testing::TestWithParam<RegionCase> {};

// Overlapping rectangles would be counted twice, so the sum is a covered area only for a disjoint
// list. The cast makes the product a double before it is added.
double area(const std::vector<Rect>& rects) {
    double sum = 0;
    for (const Rect& r : rects) sum += static_cast<double>(r.size.width) * r.size.height;
    return sum;
}

// Strict comparisons let pieces share an edge: {0, 0, 100, 40} and {0, 40, 40, 20} meet at y = 40
// and do not overlap.
bool overlap(const Rect& a, const Rect& b) {
    return a.minX() < b.maxX() && b.minX() < a.maxX() && a.minY() < b.maxY() && b.minY() < a.maxY();
}

// Edges count as outside, and an empty list contains no point.
bool insideAny(const std::vector<Rect>& rects, float x, float y) {
    for (const Rect& r : rects)
        if (x > r.minX() && x < r.maxX() && y > r.minY() && y < r.maxY()) return true;
    return false;
}

}  // namespace

TEST_P(DecomposeTest, CoversExactlyTheVisibleRegionWithDisjointRectangles) {
    const RegionCase& c = GetParam();
    const std::vector<Rect> out = ClippingNode::decompose(c.shapes, c.bounds, c.inverted);
    EXPECT_EQ(out, c.expected);
    for (std::size_t i = 0; i < out.size(); ++i)
        for (std::size_t j = i + 1; j < out.size(); ++j)
            EXPECT_FALSE(overlap(out[i], out[j])) << i << " " << j;
    // Sample the bounds on a half-unit grid: a point is in the output iff it is visible.
    for (float x = c.bounds.minX() + 0.25f; x < c.bounds.maxX(); x += 0.5f) {
        // The rows use whole coordinates, so samples at .25 and .75 never fall on an edge, where
        // the strict test in insideAny would be ambiguous.
        for (float y = c.bounds.minY() + 0.25f; y < c.bounds.maxY(); y += 0.5f) {
            // Comparing with the flag flips the answer for inverted rows: a point in the hole
            // gives true != true, so it is not visible.
            const bool visible = insideAny(c.shapes, x, y) != c.inverted;
            ASSERT_EQ(insideAny(out, x, y), visible) << x << "," << y;
        }
    }
}

// In OverlapCountsOnce the shapes' edges cut y at 0, 10, 20 and 30. The middle band joins the
// spans 0-20 and 10-30 into 0-30, so the areas 200 + 300 + 200 equal 400 + 400 less the shared
// 100. StackedMerge shows that bands with the same span are joined into one taller piece.
INSTANTIATE_TEST_SUITE_P(
    Rows, DecomposeTest,
    ::testing::Values(
        RegionCase{"OneHole", {{40, 40, 20, 20}}, {0, 0, 100, 100}, false, {{40, 40, 20, 20}}},
        RegionCase{"OneHoleInverted",
                   {{40, 40, 20, 20}},
                   {0, 0, 100, 100},
                   true,
                   {{0, 0, 100, 40}, {0, 40, 40, 20}, {60, 40, 40, 20}, {0, 60, 100, 40}}},
        RegionCase{"NeighboursMerge",
                   {{0, 0, 10, 10}, {10, 0, 10, 10}},
                   {0, 0, 50, 50},
                   false,
                   {{0, 0, 20, 10}}},
        RegionCase{"StackedMerge",
                   {{0, 0, 10, 10}, {0, 10, 10, 5}},
                   {0, 0, 50, 50},
                   false,
                   {{0, 0, 10, 15}}},
        RegionCase{"OverlapCountsOnce",
                   {{0, 0, 20, 20}, {10, 10, 20, 20}},
                   {0, 0, 40, 40},
                   false,
                   {{0, 0, 20, 10}, {0, 10, 30, 10}, {10, 20, 20, 10}}},
        RegionCase{"CutByTheBounds", {{-10, -10, 30, 30}}, {0, 0, 50, 50}, false, {{0, 0, 20, 20}}},
        RegionCase{"OutsideTheBounds", {{60, 60, 10, 10}}, {0, 0, 50, 50}, false, {}},
        RegionCase{
            "OutsideTheBoundsInverted", {{60, 60, 10, 10}}, {0, 0, 50, 50}, true, {{0, 0, 50, 50}}},
        RegionCase{"NoShapesInverted", {}, {0, 0, 50, 50}, true, {{0, 0, 50, 50}}},
        RegionCase{"TwoHolesInverted",
                   {{10, 10, 10, 10}, {30, 10, 10, 10}},
                   {0, 0, 50, 30},
                   true,
                   {{0, 0, 50, 10},
                    {0, 10, 10, 10},
                    {20, 10, 10, 10},
                    {40, 10, 10, 10},
                    {0, 20, 50, 10}}}),
    [](const auto& info) { return std::string(info.param.name); });

// A plain TEST, without the fixture's parameter. The shapes cover 300 + 400 + 200 less the
// overlaps of 100 and 50, so 750 inside and 850 outside make up the 40 x 40 bounds.
TEST(DecomposeTest, AreasAddUpForAnInvertedOverlap) {
    const std::vector<Rect> shapes{{5, 5, 30, 10}, {20, 0, 10, 40}, {0, 30, 40, 5}};
    const Rect bounds{0, 0, 40, 40};
    const auto inside = ClippingNode::decompose(shapes, bounds, false);
    const auto outside = ClippingNode::decompose(shapes, bounds, true);
    EXPECT_DOUBLE_EQ(area(inside) + area(outside), 1600.0);
}

// The tutorial veil: a black layer everywhere except the lit rectangles.
TEST_F(NodesTest, InvertedClippingDrawsItsContentOncePerPieceAroundTheHoles) {
    RefPtr<DrawNode> stencil = DrawNode::create();
    // The two points are opposite corners, not an origin and a size: the hole is 200 wide and 100
    // high.
    stencil->drawSolidRect({100, 200}, {300, 300}, {255, 255, 255, 255});
    RefPtr<ClippingNode> clip = ClippingNode::create(stencil);
    clip->setInverted(true);
    clip->setContentSize(Director::instance().designSize());
    clip->setAnchorPoint({0, 0});
    clip->addChild(LayerColor::create({0, 0, 0, 100}, designSize()));
    scene().addChild(clip);

    const auto& r = drawFrame();
    // The hole splits only the band from y = 200 to 300, leaving 100 units on its left and 500 on
    // its right. The full-width bands below and above it make four pieces, so the single layer is
    // drawn four times.
    const std::vector<Rect> expected{
        {0, 0, 800, 200}, {0, 200, 100, 100}, {300, 200, 500, 100}, {0, 300, 800, 980}};
    ASSERT_EQ(r.batches.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(r.batches[i].clip, expected[i]);
    ASSERT_FALSE(r.clipChanges.empty());
    EXPECT_EQ(r.clipChanges.back(), std::nullopt);  // restored afterwards

    stencil->clear();  // no holes: the veil covers everything
    const auto& again = drawFrame();
    ASSERT_EQ(again.batches.size(), 1u);
    EXPECT_EQ(again.batches[0].clip, Rect(0, 0, 800, 1280));
}

TEST_F(NodesTest, ClippingFollowsTheNodesTransformAndASpriteStencilsBounds) {
    RefPtr<Sprite> stencil =
        Sprite::create(textures(), "button.png");           // 100 x 40, anchored at its centre
    stencil->setRotation(90);                               // rotated: its bounds are 40 x 100
    RefPtr<ClippingNode> clip = ClippingNode::create(stencil);
    clip->setPosition(400, 500);
    RefPtr<Sprite> content = Sprite::create(textures(), "bar.png");
    clip->addChild(content);
    scene().addChild(clip);

    // The rotated stencil is centred on the node's position (400, 500), so it spans 380 to 420
    // across and 450 to 550 up. The tolerance absorbs rounding from the rotation.
    const std::vector<Rect> world = clip->stencilWorldRects();
    ASSERT_EQ(world.size(), 1u);
    EXPECT_NEAR(world[0].minX(), 380, 1e-3f);
    EXPECT_NEAR(world[0].minY(), 450, 1e-3f);
    EXPECT_NEAR(world[0].size.width, 40, 1e-3f);
    EXPECT_NEAR(world[0].size.height, 100, 1e-3f);

    const auto& r = drawFrame();
    ASSERT_EQ(r.batches.size(), 1u);  // the stencil itself is never drawn
    EXPECT_EQ(r.batches[0].texture, content->texture());
    ASSERT_TRUE(r.batches[0].clip);
    EXPECT_NEAR(r.batches[0].clip->minX(), 380, 1e-3f);
}

TEST_F(NodesTest, ClippingWithoutStencilShowsNothingAndNestsInsideAnOuterClip) {
    // With no stencil and no inversion there are no shapes to show through, the opposite of the
    // inverted veil whose cleared stencil leaves everything covered.
    RefPtr<ClippingNode> empty = ClippingNode::create();
    empty->addChild(Sprite::create(textures(), "bar.png"));
    scene().addChild(empty);
    EXPECT_TRUE(drawFrame().batches.empty());
    empty->removeFromParent();

    // Inside a scroll view of 200 x 100 at (0, 0): an inverted veil only fills what the view shows.
    RefPtr<ScrollView> view = ScrollView::create({200, 100});
    RefPtr<DrawNode> stencil = DrawNode::create();
    stencil->drawSolidRect({150, 0}, {400, 400}, {255, 255, 255, 255});
    RefPtr<ClippingNode> veil = ClippingNode::create(stencil);
    veil->setInverted(true);
    veil->addChild(LayerColor::create({0, 0, 0, 255}, designSize()));
    view->container()->addChild(veil);
    scene().addChild(view);
    // The outer clip serves as the bounds: the hole starts at x = 150 and is taller than the view,
    // so one piece 150 wide remains. The frame drawn next must reach the same piece from the
    // scroll view's own clip.
    EXPECT_EQ(veil->visibleRegions(Rect{0, 0, 200, 100}), (std::vector<Rect>{{0, 0, 150, 100}}));
    const auto& r = drawFrame();
    ASSERT_EQ(r.batches.size(), 1u);
    EXPECT_EQ(r.batches[0].clip, Rect(0, 0, 150, 100));
}
