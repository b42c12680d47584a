/*
 * Draws a progress bar and checks the resulting vertices, so that the visible part has the right
 * place and shows the right piece of its picture. The table varies the midpoint, the rate and the
 * percentage on a whole picture. The two tests after it cover a bar made from a sprite: one that
 * uses part of an atlas, and one that has a transform of its own.
 */
#include "NodesFixture.h"
#include "engine/ProgressBar.h"
#include "engine/Sprite.h"

using namespace engine;

namespace {

struct BarCase {
    const char* name;
    // The point the fill grows from, as a fraction of the bar's size: {0, 0} is the lower left and
    // {1, 1} the upper right.
    Vec2 midpoint;
    // How much of each axis the percentage controls. At 0 that axis is shown in full; at 1 it
    // follows the percentage alone.
    Vec2 rate;
    float percentage;
    Rect shown;  // in the bar's content space (the picture is 200 x 20)
};

// The bar's lower-left corner sits at (100, 50) in the scene.
constexpr Vec2 kOrigin{100, 50};

class BarFillTest : public NodesTest, public ::testing::WithParamInterface<BarCase> {};

}  // namespace

TEST_P(BarFillTest, ShowsExactlyThePartGrownFromTheMidpoint) {
    const BarCase& c = GetParam();
    RefPtr<ProgressBar> bar = ProgressBar::create(textures(), "bar.png");
    bar->setMidpoint(c.midpoint);
    bar->setBarChangeRate(c.rate);
    bar->setPercentage(c.percentage);
    bar->setAnchorPoint({0, 0});
    bar->setPosition(kOrigin);
    scene().addChild(bar);
    EXPECT_EQ(bar->contentSize(), Size(200, 20));

    const auto& batches = drawFrame().batches;
    // A fill without area must produce no batch at all, not a batch of flat triangles.
    if (c.shown.empty()) {
        EXPECT_TRUE(batches.empty());
        return;
    }
    ASSERT_EQ(batches.size(), 1u);
    const auto& v = batches[0].vertices;
    ASSERT_EQ(v.size(), 4u);
    // The same order as the vertices: counterclockwise from the lower left.
    const Vec2 corners[4] = {{c.shown.minX(), c.shown.minY()},
                             {c.shown.maxX(), c.shown.minY()},
                             {c.shown.maxX(), c.shown.maxY()},
                             {c.shown.minX(), c.shown.maxY()}};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(v[i].position.x, kOrigin.x + corners[i].x, 1e-4f);
        EXPECT_NEAR(v[i].position.y, kOrigin.y + corners[i].y, 1e-4f);
        // The picture is cut, not squeezed: u follows x, v runs from the top row down.
        EXPECT_NEAR(v[i].texCoord.x, corners[i].x / 200, 1e-6f);
        EXPECT_NEAR(v[i].texCoord.y, 1 - corners[i].y / 20, 1e-6f);
    }
}

// The shown share of an axis is 1 - rate + rate * percentage / 100, so a rate of 0.5 at 0 percent
// leaves half, 100 of 200. The midpoint divides the hidden rest: FromRight25 shows 50 and hides
// 150, all of it to the left, and BothAxesFromCentre50 hides 100 x 10, half on each side.
INSTANTIATE_TEST_SUITE_P(
    Rows, BarFillTest,
    ::testing::Values(BarCase{"FromLeft37", {0, 0}, {1, 0}, 37, {0, 0, 74, 20}},
                      BarCase{"FromLeftFull", {0, 0}, {1, 0}, 100, {0, 0, 200, 20}},
                      BarCase{"AboveFullIsFull", {0, 0}, {1, 0}, 150, {0, 0, 200, 20}},
                      BarCase{"EmptyDrawsNothing", {0, 0}, {1, 0}, 0, {0, 0, 0, 20}},
                      BarCase{"NegativeIsEmpty", {0, 0}, {1, 0}, -5, {0, 0, 0, 20}},
                      BarCase{"FromRight25", {1, 0}, {1, 0}, 25, {150, 0, 50, 20}},
                      BarCase{"FromCentre50", {0.5f, 0.5f}, {1, 0}, 50, {50, 0, 100, 20}},
                      BarCase{"UpwardsFromBottom40", {0.5f, 0}, {0, 1}, 40, {0, 0, 200, 8}},
                      BarCase{"DownwardsFromTop25", {0, 1}, {0, 1}, 25, {0, 15, 200, 5}},
                      BarCase{"BothAxesFromCentre50", {0.5f, 0.5f}, {1, 1}, 50, {50, 5, 100, 10}},
                      BarCase{"HalfRateShowsHalfAtZero", {0, 0}, {0.5f, 0}, 0, {0, 0, 100, 20}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(NodesTest, BarFillCutsTheSpritesAtlasRectangle) {
    RefPtr<Sprite> sprite = Sprite::create(textures(), "atlas.png");  // 64 x 32
    // The rectangle is counted in pixels from the picture's top, so it covers columns 16..48 and
    // rows 8..24.
    sprite->setTextureRect({16, 8, 32, 16});
    RefPtr<ProgressBar> bar = ProgressBar::create(sprite);
    bar->setDirection(ProgressBar::Direction::Vertical);
    bar->setMidpoint({0, 0});
    bar->setPercentage(25);
    bar->setAnchorPoint({0, 0});
    scene().addChild(bar);

    // A quarter of the rectangle's height of 16, in the bar's own space and not the atlas's.
    EXPECT_EQ(bar->shownRect(), Rect(0, 0, 32, 4));
    const auto& v = drawFrame().batches.at(0).vertices;
    // The bottom quarter of the rectangle: rows 20..24 of the picture.
    EXPECT_NEAR(v[0].texCoord.x, 16.0f / 64, 1e-6f);
    EXPECT_NEAR(v[0].texCoord.y, 24.0f / 32, 1e-6f);
    EXPECT_NEAR(v[2].texCoord.x, 48.0f / 64, 1e-6f);
    EXPECT_NEAR(v[2].texCoord.y, 20.0f / 32, 1e-6f);
}

TEST_F(NodesTest, BarFillFollowsItsOwnTransformNotTheSpritesAndClampsThePercentage) {
    RefPtr<Sprite> sprite = Sprite::create(textures(), "bar.png");
    // Values far from the bar's own, so any use of the sprite's transform would show in the
    // vertices.
    sprite->setPosition(999, 999);
    sprite->setScale(3);
    RefPtr<ProgressBar> bar = ProgressBar::create(sprite);
    bar->setPercentage(250);
    EXPECT_EQ(bar->percentage(), 100);
    bar->setPercentage(50);
    bar->setPosition(400, 640);  // centred there
    bar->setScale(2);
    scene().addChild(bar);
    const auto& v = drawFrame().batches.at(0).vertices;
    // At scale 2 the bar is 400 x 40 around (400, 640), so it starts at (200, 620). Half of it,
    // filled from the left by default, ends at x = 400.
    EXPECT_NEAR(v[0].position.x, 200, 1e-4f);
    EXPECT_NEAR(v[0].position.y, 620, 1e-4f);
    EXPECT_NEAR(v[2].position.x, 400, 1e-4f);
    EXPECT_NEAR(v[2].position.y, 660, 1e-4f);
}
