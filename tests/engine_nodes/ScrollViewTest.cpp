/*
 * Drives a scroll view with simulated touches and fixed frame steps, then checks where its content
 * rests, what its delegate hears and how drawing is clipped. Most tests place the offset from the
 * program first, drag from there and then step frames, because inertia, spring-back and timed
 * moves progress only as frames pass. The delegate keeps the offset it sees at each call, and the
 * checks on call count and order read that list.
 */
#include <vector>

#include "NodesFixture.h"
#include "engine/ScrollView.h"
#include "engine/Sprite.h"

using namespace engine;

namespace {

class RecordingDelegate : public ScrollViewDelegate {
public:
    void scrollViewDidScroll(ScrollView* view) override {
        offsets.push_back(view->contentOffset());
        // Setting the offset here calls this method again before the outer call returns. The
        // nested call sees y at 0, so it stops there, and its {0, 0} lands right after the
        // positive entry.
        if (resetWhenPositive && view->contentOffset().y > 0) view->setContentOffset({0, 0});
    }
    std::vector<Vec2> offsets;
    bool resetWhenPositive = false;
};

}  // namespace

// A view of 400 x 300 at (0, 0) onto a column of 400 x 1000: offsets run from -700 to 0.
class ScrollViewTest : public NodesTest {
protected:
    void SetUp() override {
        NodesTest::SetUp();
        RefPtr<Node> column = Node::create();
        // The lowest resting offset is the view height less the content height: 300 - 1000 = -700.
        column->setContentSize({400, 1000});
        view = ScrollView::create({400, 300}, column);
        view->setDelegate(&delegate);
        scene().addChild(view);
    }
    // Drags from `from` by `by` in `steps` moves, one frame after each.
    void drag(Vec2 from, Vec2 by, int steps, bool release = true) {
        events().touchBegan(0, from);
        for (int i = 1; i <= steps; ++i) {
            // Each point is worked out from the start, so rounding does not add up and the last
            // move lands on from + by. The cast matters: whole-number division would give 0 until
            // the last step.
            events().touchMoved(0, from + by * (static_cast<float>(i) / steps));
            frames(1);
        }
        // With release false the finger stays down, and the test itself decides how and when the
        // touch ends.
        if (release) events().touchEnded(0, from + by);
    }

    RefPtr<ScrollView> view;
    RecordingDelegate delegate;
};

TEST_F(ScrollViewTest, OffsetSetAtOnceMovesTheContainerAndTellsTheDelegateOnce) {
    EXPECT_EQ(view->minContainerOffset(), Vec2(0, -700));
    EXPECT_EQ(view->maxContainerOffset(), Vec2(0, 0));
    view->setContentOffset({0, -250});
    EXPECT_EQ(view->contentOffset(), Vec2(0, -250));
    EXPECT_EQ(view->container()->position(), Vec2(0, -250));
    EXPECT_EQ(delegate.offsets, (std::vector<Vec2>{{0, -250}}));
    view->setContentOffset({0, -250});  // no change, no call
    EXPECT_EQ(delegate.offsets.size(), 1u);
    // Offsets set by the program are not limited.
    view->setContentOffset({0, -1280});
    EXPECT_EQ(view->contentOffset(), Vec2(0, -1280));
}

TEST_F(ScrollViewTest, AnimatedOffsetArrivesAfterTheDurationMovingEveryFrame) {
    view->setContentOffsetInDuration({0, -600}, 0.5f);
    EXPECT_EQ(view->contentOffset(), Vec2(0, 0));  // nothing before the first frame
    // 15 frames are 0.25 s, half of the duration.
    frames(15);
    const float halfway = view->contentOffset().y;
    EXPECT_LT(halfway, 0);
    EXPECT_GT(halfway, -600);
    // 31 frames in all, one more than 0.5 s needs, so rounding in the summed steps cannot leave
    // the move unfinished.
    frames(16);
    EXPECT_EQ(view->contentOffset(), Vec2(0, -600));
    EXPECT_FALSE(view->isScrolling());
    ASSERT_GE(delegate.offsets.size(), 30u);
    // Strictly falling offsets show that no call repeats a position or steps back.
    for (std::size_t i = 1; i < delegate.offsets.size(); ++i)
        EXPECT_LT(delegate.offsets[i].y, delegate.offsets[i - 1].y);
    frames(5);
    EXPECT_EQ(view->contentOffset(), Vec2(0, -600));
}

TEST_F(ScrollViewTest, DragMovesTheContentWithTheFingerAlongTheVerticalOnly) {
    view->setContentOffset({0, -500});
    // The finger rises by 100, taking -500 to -400, while its 30 sideways are dropped.
    drag({200, 100}, {30, 100}, 10, false);
    EXPECT_TRUE(view->isDragging());
    EXPECT_TRUE(view->isTouchMoved());
    EXPECT_FLOAT_EQ(view->contentOffset().x, 0);
    EXPECT_NEAR(view->contentOffset().y, -400, 1e-3f);
    events().touchCancelled(0, {230, 200});
    EXPECT_FALSE(view->isDragging());
}

TEST_F(ScrollViewTest, ReleasedDragKeepsGoingThenStopsInsideTheLimits) {
    view->setContentOffset({0, -600});
    // 20 units a frame, so the finger still has speed when it lifts.
    drag({200, 50}, {0, 120}, 6);
    const float released = view->contentOffset().y;
    EXPECT_NEAR(released, -480, 1e-3f);
    frames(10);
    EXPECT_GT(view->contentOffset().y, released);  // inertia
    frames(300);
    EXPECT_FALSE(view->isScrolling());
    EXPECT_LE(view->contentOffset().y, 0);
    EXPECT_GE(view->contentOffset().y, -700);
}

TEST_F(ScrollViewTest, DragPastTheLimitSpringsBackExactlyToIt) {
    view->setContentOffset({0, -20});
    // The first 20 units reach the limit; the other 40 would give 40 at full speed, hence the
    // upper bound below.
    drag({200, 50}, {0, 60}, 6, false);
    frames(30);  // held still: no speed left at release
    EXPECT_GT(view->contentOffset().y, 0);
    EXPECT_LT(view->contentOffset().y, 40);  // half speed past the limit
    events().touchEnded(0, {200, 110});
    frames(30);
    EXPECT_EQ(view->contentOffset(), Vec2(0, 0));
}

TEST_F(ScrollViewTest, WithoutBounceADragStopsAtTheLimit) {
    view->setBounceable(false);
    view->setContentOffset({0, -20});
    // Unlimited, this drag would end at -20 + 60 = 40.
    drag({200, 50}, {0, 60}, 6);
    EXPECT_EQ(view->contentOffset(), Vec2(0, 0));
    frames(60);
    EXPECT_EQ(view->contentOffset(), Vec2(0, 0));
}

TEST_F(ScrollViewTest, TapsOutsideTheViewAndSmallMovesDoNotScroll) {
    view->setContentOffset({0, -300});
    drag({200, 350}, {0, 100}, 5);  // begins above the view
    EXPECT_EQ(view->contentOffset(), Vec2(0, -300));
    drag({200, 100}, {0, 5}, 5);  // within the drag threshold
    EXPECT_EQ(view->contentOffset(), Vec2(0, -300));
    EXPECT_FALSE(view->isTouchMoved());
}

TEST_F(ScrollViewTest, DelegateMayPutTheOffsetBackFromInsideItsCall) {
    delegate.resetWhenPositive = true;
    view->setContentOffset({0, -10});
    drag({200, 50}, {0, 80}, 8);
    frames(60);
    EXPECT_EQ(view->contentOffset(), Vec2(0, 0));
    // Stops one short of the end because each entry is compared with its successor.
    for (std::size_t i = 0; i + 1 < delegate.offsets.size(); ++i) {
        if (delegate.offsets[i].y > 0) {
            EXPECT_EQ(delegate.offsets[i + 1], Vec2(0, 0));
        }
    }
}

TEST_F(ScrollViewTest, ContentIsClippedToTheView) {
    view->setPosition(100, 200);
    RefPtr<Sprite> row = Sprite::create(textures(), "bar.png");
    view->container()->addChild(row);
    const auto& r = drawFrame();
    ASSERT_EQ(r.batches.size(), 1u);
    // The clip is in scene coordinates: the view's position with the view's size, not the
    // content's.
    EXPECT_EQ(r.batches[0].clip, Rect(100, 200, 400, 300));
    // The last change lifts the clip, so whatever is drawn after the view is not cut.
    EXPECT_EQ(r.clipChanges.back(), std::nullopt);
}
