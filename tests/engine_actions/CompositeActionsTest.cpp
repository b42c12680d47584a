/*
 * Checks how sequences, spawns and repeats share out frame time among the actions inside them, and
 * that clones run on their own. Apart from the type check at the end, the tests start an action on
 * a node at (10, 20), step the director and compare the node or the shared log with expected
 * values. The frame counter goes up before a frame is drawn, so @0 marks what happens inside
 * runAction and @1 the first step. At 1/60 s a frame, 0.05 s is 3 frames, while 0.025 s is 1.5 and
 * puts a boundary inside a frame.
 */
#include <gmock/gmock.h>

#include "ActionTestSupport.h"
#include "engine/Actions.h"

using namespace engine;
using ::testing::ElementsAre;

namespace {

using SequenceTest = ActionTest;

// A frame that straddles a boundary ends the first part exactly (update(1), stop) before the
// next starts, and hands the rest of the frame to the next part.
TEST_F(SequenceTest, FrameStraddlingABoundaryEndsThePartAndCarriesTheRest) {
    Node* node = addNode();
    // At frame 2 the elapsed time is 0.0333 s, 0.0083 s past the end of A. B gets that rest at
    // once, which is 0.167 of its 0.05 s. The whole lasts 0.075 s, or 4.5 frames, so the fifth
    // frame ends it.
    node->runAction(Sequence::create(ProbeAction::create("A", 0.025f, m_log),
                                     ProbeAction::create("B", 0.05f, m_log)));
    EXPECT_EQ(framesUntilIdle(*node), 5);
    EXPECT_THAT(m_log.entries, ElementsAre("A:start@0", "A:0.667@1",                       //
                                           "A:1@2", "A:stop@2", "B:start@2", "B:0.167@2",  //
                                           "B:0.5@3", "B:0.833@4", "B:1@5", "B:stop@5"));
}

TEST_F(SequenceTest, StraddlingMovesLandExactlyOnTheCorner) {
    Node* node = addNode();
    node->runAction(
        Sequence::create(MoveBy::create(0.025f, {100, 0}), MoveBy::create(0.1f, {0, 100})));
    frames(2);
    EXPECT_EQ(node->positionX(), 110.0f);  // the first part's exact end
    // The 0.0083 s left over from the first move is a twelfth of the second, so y is about 28.33.
    // If the rest were dropped, y would still be 20.
    EXPECT_NEAR(node->positionY(), 20 + 100 * (0.0333333f - 0.025f) / 0.1f, 1e-3f);
    EXPECT_EQ(framesUntilIdle(*node), 6);
    EXPECT_EQ(node->position(), Vec2(110, 120));
}

// Instant parts run exactly once, in the frame their time is reached, also first and last.
TEST_F(SequenceTest, InstantPartsRunOnceAtTheirTime) {
    Node* node = addNode();
    // The first callback waits for the first step instead of running inside runAction. The delay
    // ends at frame 6, and as neither callbacks nor the zero delay use time, b, c and d all run in
    // that frame, in list order.
    node->runAction(Sequence::create(mark("a"), DelayTime::create(0.1f), mark("b"), mark("c"),
                                     DelayTime::create(0.0f), mark("d")));
    EXPECT_EQ(framesUntilIdle(*node), 6);
    // A finished instant that ran again would add entries here.
    frames(3);
    EXPECT_THAT(m_log.entries, ElementsAre("a@1", "b@6", "c@6", "d@6"));
}

TEST_F(SequenceTest, OfInstantsOnlyFinishesInOneFrame) {
    Node* node = addNode();
    node->runAction(Sequence::create(mark("a"), mark("b")));
    // A total duration of zero still takes one step.
    EXPECT_EQ(framesUntilIdle(*node), 1);
    EXPECT_THAT(m_log.entries, ElementsAre("a@1", "b@1"));
}

TEST_F(SequenceTest, OneLongFrameRunsEveryPartToItsEnd) {
    Node* node = addNode();
    node->runAction(Sequence::create(MoveBy::create(0.2f, {10, 0}), mark("between"),
                                     MoveBy::create(0.2f, {0, 10}), mark("end")));
    // One second covers the 0.4 s of both moves, so every part has to start, reach its exact end
    // and make way for the next within a single step.
    frames(1, 1.0f);
    EXPECT_EQ(node->position(), Vec2(20, 30));
    EXPECT_THAT(m_log.entries, ElementsAre("between@1", "end@1"));
    EXPECT_EQ(node->numberOfRunningActions(), 0u);
}

TEST_F(SequenceTest, StoppedEarlyStopsTheCurrentPartOnceAndStartsNoOther) {
    Node* node = addNode();
    Action* sequence =
        node->runAction(Sequence::create(ProbeAction::create("A", 0.05f, m_log),
                                         ProbeAction::create("B", 0.05f, m_log), mark("never")));
    // A ends exactly at frame 3 with no time left over, yet B starts in that frame and gets an
    // update at progress 0. At frame 4 B is the current part, so it alone logs a stop when the
    // sequence is stopped.
    frames(4);
    node->stopAction(sequence);
    frames(10);
    EXPECT_THAT(m_log.entries,
                ElementsAre("A:start@0", "A:0.333@1", "A:0.667@2", "A:1@3", "A:stop@3", "B:start@3",
                            "B:0@3", "B:0.333@4", "B:stop@4"));
}

TEST_F(SequenceTest, NestedSequencesKeepExactBoundaries) {
    Node* node = addNode();
    // The first inner sequence ends with an instant and the second begins with one, so both
    // callbacks belong to frame 3. A frame lost at either nesting level would push outer past
    // frame 6.
    node->runAction(Sequence::create(
        Sequence::create(MoveBy::create(0.05f, {10, 0}), mark("inner")),
        Sequence::create(mark("second"), MoveBy::create(0.05f, {10, 0})), mark("outer")));
    EXPECT_EQ(framesUntilIdle(*node), 6);
    EXPECT_EQ(node->positionX(), 30.0f);
    EXPECT_THAT(m_log.entries, ElementsAre("inner@3", "second@3", "outer@6"));
}

using SpawnTest = ActionTest;

TEST_F(SpawnTest, PartsRunTogetherAndEachEndsAtItsOwnDuration) {
    Node* node = addNode();
    // The callback has no duration but still waits for the first step, where it runs after A and B
    // because parts step in the order given. The end of A at frame 3 does not end the spawn, which
    // lasts as long as B.
    node->runAction(Spawn::create(ProbeAction::create("A", 0.05f, m_log),
                                  ProbeAction::create("B", 0.1f, m_log), mark("z")));
    EXPECT_EQ(framesUntilIdle(*node), 6);
    EXPECT_THAT(m_log.entries, ElementsAre("A:start@0", "B:start@0",         //
                                           "A:0.333@1", "B:0.167@1", "z@1",  //
                                           "A:0.667@2", "B:0.333@2",         //
                                           "A:1@3", "A:stop@3", "B:0.5@3",   //
                                           "B:0.667@4", "B:0.833@5", "B:1@6", "B:stop@6"));
}

TEST_F(SpawnTest, InsideASequenceTheNextPartWaitsForTheLongest) {
    Node* node = addNode();
    node->runAction(Sequence::create(
        Spawn::create(MoveBy::create(0.05f, {10, 0}), ScaleTo::create(0.1f, 2.0f)), mark("next")));
    EXPECT_EQ(framesUntilIdle(*node), 6);
    EXPECT_THAT(m_log.entries, ElementsAre("next@6"));
    EXPECT_EQ(node->positionX(), 20.0f);
    EXPECT_EQ(node->scale(), 2.0f);
}

struct RepeatCase {
    unsigned times;
    int frames;  // until done
};

// GoogleTest finds this function by argument type and uses it to describe the row in its messages,
// instead of printing raw bytes.
void PrintTo(const RepeatCase& row, std::ostream* os) {
    *os << row.times << " times";
}

// Serves both TEST_P and TEST_F tests. Only the TEST_P one may call GetParam, as the others have
// no row.
class RepeatTest : public ActionTest, public ::testing::WithParamInterface<RepeatCase> {};

// Each pass restarts the move from where the last one ended and ends with its callback.
TEST_P(RepeatTest, RunsTheGivenNumberOfPasses) {
    const RepeatCase& row = GetParam();
    Node* node = addNode();
    int passes = 0;
    node->runAction(Repeat::create(
        Sequence::create(MoveBy::create(0.1f, {10, 0}), CallFunc::create([&] { ++passes; })),
        row.times));
    EXPECT_EQ(framesUntilIdle(*node), row.frames);
    EXPECT_EQ(passes, static_cast<int>(row.times));
    EXPECT_EQ(node->positionX(), 10.0f + 10.0f * static_cast<float>(row.times));
}

// A pass of 0.1 s is 6 frames, so 3 passes take 18 and 10 take 60. Zero passes still take the one
// step that ends the action.
INSTANTIATE_TEST_SUITE_P(Counts, RepeatTest,
                         ::testing::Values(RepeatCase{0, 1}, RepeatCase{1, 6}, RepeatCase{3, 18},
                                           RepeatCase{10, 60}));

TEST_F(RepeatTest, RestartsTheInnerActionAtEachBoundary) {
    Node* node = addNode();
    // The first pass ends 1.5 frames in, and the remaining 0.0083 s of frame 2 is 0.333 of the
    // second pass. Carrying it over is what lets both passes fit in 3 frames.
    node->runAction(Repeat::create(ProbeAction::create("P", 0.025f, m_log), 2));
    EXPECT_EQ(framesUntilIdle(*node), 3);
    EXPECT_THAT(m_log.entries, ElementsAre("P:start@0", "P:0.667@1",                       //
                                           "P:1@2", "P:stop@2", "P:start@2", "P:0.333@2",  //
                                           "P:1@3", "P:stop@3"));
}

TEST_F(RepeatTest, ZeroTimesNeverStartsTheInnerAction) {
    Node* node = addNode();
    // Not even a start is logged at frame 0, so the count has to matter before the first pass, not
    // just after one ends.
    node->runAction(Repeat::create(ProbeAction::create("P", 0.05f, m_log), 0));
    EXPECT_EQ(framesUntilIdle(*node), 1);
    EXPECT_TRUE(m_log.entries.empty());
}

TEST_F(RepeatTest, InstantPartsAtBothEndsRunOncePerPass) {
    Node* node = addNode();
    node->runAction(
        Repeat::create(Sequence::create(mark("a"), DelayTime::create(0.05f), mark("b")), 2));
    // At frame 3 the closing b runs before the a that opens the second pass. At frame 6 only b
    // runs, because no third pass starts.
    EXPECT_EQ(framesUntilIdle(*node), 6);
    EXPECT_THAT(m_log.entries, ElementsAre("a@1", "b@3", "a@3", "b@6"));
}

TEST_F(RepeatTest, OfAnInstantRunsEveryPassInTheFirstFrame) {
    Node* node = addNode();
    node->runAction(Repeat::create(mark("x"), 4));
    EXPECT_EQ(framesUntilIdle(*node), 1);
    EXPECT_THAT(m_log.entries, ElementsAre("x@1", "x@1", "x@1", "x@1"));
}

using RepeatForeverTest = ActionTest;

TEST_F(RepeatForeverTest, RepeatsUntilStopped) {
    Node* node = addNode();
    int passes = 0;
    // The plain pointer is kept because this action never ends by itself and has to be stopped
    // through it.
    Action* forever = node->runAction(RepeatForever::create(
        Sequence::create(MoveBy::create(0.1f, {10, 0}), CallFunc::create([&] { ++passes; }))));
    frames(60);
    EXPECT_EQ(passes, 10);
    EXPECT_EQ(node->positionX(), 110.0f);
    EXPECT_EQ(node->numberOfRunningActions(), 1u);

    frames(3);  // half way through the eleventh pass
    node->stopAction(forever);
    frames(30);
    EXPECT_EQ(passes, 10);
    // Stopping neither completes the pass nor puts the node back, so half of the eleventh move
    // remains.
    EXPECT_NEAR(node->positionX(), 115.0f, 1e-3f);
    EXPECT_EQ(node->numberOfRunningActions(), 0u);
}

TEST_F(RepeatForeverTest, ALongFrameRunsSeveralPasses) {
    Node* node = addNode();
    int passes = 0;
    node->runAction(RepeatForever::create(
        Sequence::create(MoveBy::create(0.1f, {10, 0}), CallFunc::create([&] { ++passes; }))));
    // The frame holds three passes of 0.1 s and half of a fourth: 10 + 30 + 5 = 45.
    frames(1, 0.35f);
    EXPECT_EQ(passes, 3);
    EXPECT_NEAR(node->positionX(), 45.0f, 1e-3f);
}

TEST_F(RepeatForeverTest, OfAnInstantRunsOncePerFrame) {
    Node* node = addNode();
    // A pass without length never uses up the frame's time, so repeating until that time is gone
    // would not return. Hence one pass a frame, unlike a counted Repeat, whose count ends it.
    node->runAction(RepeatForever::create(mark("x")));
    frames(3);
    EXPECT_THAT(m_log.entries, ElementsAre("x@1", "x@2", "x@3"));
}

using CloneTest = ActionTest;

// A clone is a fresh, unstarted copy: cloning a half-run sequence and running both gives two
// complete, independent runs.
TEST_F(CloneTest, CopyRunsIndependentlyFromTheStart) {
    Node* first = addNode();
    Node* second = addNode();
    int calls = 0;
    auto original = Sequence::create(MoveBy::create(0.1f, {30, 0}), ScaleTo::create(0.1f, 2.0f),
                                     CallFunc::create([&] { ++calls; }));
    first->runAction(original);
    frames(3);
    // The original is 3 of its 12 frames in. A clone that copied this progress would need only 9,
    // and the full 12 also give the first node time to finish.
    second->runAction(original->clone());
    EXPECT_EQ(framesUntilIdle(*second), 12);
    for (Node* node : {first, second}) {
        EXPECT_EQ(node->positionX(), 40.0f);
        EXPECT_EQ(node->scale(), 2.0f);
    }
    EXPECT_EQ(calls, 2);
}

TEST_F(CloneTest, KeepsTheConcreteType) {
    // Only the class of the clone is checked, which a run cannot show: a FadeOut cloned as a plain
    // fade to 0 would look the same on the node.
    EXPECT_TRUE(refCast<FadeIn>(FadeIn::create(1)->clone()));
    EXPECT_TRUE(refCast<FadeOut>(FadeOut::create(1)->clone()));
    EXPECT_TRUE(refCast<EaseInOut>(EaseInOut::create(MoveBy::create(1, {}), 2)->clone()));
    EXPECT_TRUE(refCast<RepeatForever>(RepeatForever::create(DelayTime::create(1))->clone()));
}

}  // namespace
