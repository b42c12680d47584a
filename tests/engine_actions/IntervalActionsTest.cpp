/*
 * Checks how many frames interval actions take, the values they pass through and the exact values
 * they end on. The cases sit in tables: a row holds a function that makes an action, or the
 * numbers to make one, together with the expected results. A test makes its action, starts it on a
 * node in a known state, steps the director and reads the node on the way and at the end. Values
 * on the way may differ by a tolerance, while end values are compared for equality, so landing
 * close to a target is a failure.
 */
#include <gmock/gmock.h>

#include <functional>
#include <vector>

#include "ActionTestSupport.h"
#include "engine/Actions.h"

using namespace engine;

namespace {

using Values = std::vector<float>;
using Reader = std::function<Values(const Node&)>;

// The readers turn different properties into the same list of floats, so one test body can compare
// them all and a row just names the reader it needs.
Values position(const Node& n) {
    return {n.positionX(), n.positionY()};
}
Values scaleXY(const Node& n) {
    return {n.scaleX(), n.scaleY()};
}
Values rotation(const Node& n) {
    return {n.rotation()};
}
// Opacity moves in whole numbers, so expected halfway values are whole too, such as 246 where the
// exact fade would be at 245.83.
Values opacity(const Node& n) {
    return {static_cast<float>(n.opacity())};
}
Values color(const Node& n) {
    return {static_cast<float>(n.color().r), static_cast<float>(n.color().g),
            static_cast<float>(n.color().b)};
}
Values visible(const Node& n) {
    return {n.isVisible() ? 1.0f : 0.0f};
}
Values opacityAndScale(const Node& n) {
    return {static_cast<float>(n.opacity()), n.scaleX(), n.scaleY()};
}

// The node every row starts from.
void prepare(Node& n) {
    // The scale, rotation and opacity set here are not the usual defaults, so an action that
    // started from a default instead of the node's own state would miss its halfway values.
    n.setPosition(10, 20);
    n.setScale(0.8f, 1.2f);
    n.setRotation(30);
    n.setOpacity(200);
    n.setColor({10, 20, 30});
    // Show has something to change only on a hidden node. The Hide row shows the node first for
    // the same reason.
    n.setVisible(false);
}

// The lists in half and end must be as long as what read returns: two values for a position, three
// for a colour. Only half may also be empty.
struct EndValueCase {
    const char* name;
    // A function and not an action, so that each test makes its own after SetUp has reset the
    // director and no started action passes from one test to another.
    std::function<RefPtr<Action>()> make;
    int frames;  // frames of 1/60 s until the action is done
    Reader read;
    Values half;      // after frames / 2 (empty: not checked)
    float tolerance;  // for `half`
    Values end;       // exact
};

// The functions in a row have no useful printed form, so its name stands for it.
void PrintTo(const EndValueCase& row, std::ostream* os) {
    *os << row.name;
}

class EndValueTest : public ActionTest, public ::testing::WithParamInterface<EndValueCase> {};

TEST_P(EndValueTest, TakesItsDurationAndEndsExactly) {
    const EndValueCase& row = GetParam();
    Node* node = addNode();
    // This has to come before runAction, because the expected values count on the action starting
    // from this state.
    prepare(*node);
    node->runAction(row.make());

    Values half;
    int count = 0;
    // The loop of framesUntilIdle is written out here because the node must be read on the way.
    // The cap makes an action that never ends fail the count below instead of hanging the run.
    while (node->numberOfRunningActions() > 0 && count < kMaxFrames) {
        frames(1);
        // For rows of one frame, 1 / 2 is 0, which the count never equals once it has been raised,
        // so nothing is read. Those rows leave their expected half empty.
        if (++count == row.frames / 2) half = row.read(*node);
    }
    EXPECT_EQ(count, row.frames);
    EXPECT_EQ(row.read(*node), row.end);
    if (row.half.empty()) return;
    // An action that ended before its halfway frame would leave half empty, and the loop below
    // would then pass without checking anything.
    ASSERT_EQ(half.size(), row.half.size());
    for (std::size_t i = 0; i < half.size(); ++i) EXPECT_NEAR(half[i], row.half[i], row.tolerance);
}

// Two control points, then the end point. From (10, 20) the middle of the curve is at x = 0.125 *
// (10 + 30 + 630 + 400) = 133.75 and y = 0.125 * (20 - 240 - 240 + 0) = -57.5. Changing a point
// here means changing the offsets and the midpoint below as well.
const BezierConfig kFlight{{10, -80}, {210, -80}, {400, 0}};
const BezierConfig kFlightOffsets{{0, -100}, {200, -100}, {390, -20}};  // the same from (10, 20)

// 0.125 * (p0 + 3 c1 + 3 c2 + p3) is the curve's point at t = 0.5.
const Values kFlightMidpoint{133.75f, -57.5f};

// The last scaling returns to the scale that prepare sets, so the end value equals the start. It
// is the halfway check, at the end of the second scaling, that shows the scale changed in between.
RefPtr<Action> pressSequence() {
    return Sequence::create(
        ScaleTo::create(0.1f, 0.48f, 1.68f), ScaleTo::create(1.0f / 15, 0.96f, 0.84f),
        ScaleTo::create(0.1f, 0.712f, 1.32f), ScaleTo::create(1.0f / 15, 0.8f, 1.2f));
}

RefPtr<Action> popIn() {
    return Spawn::create(FadeTo::create(0.3f, 255),
                         Sequence::create(ScaleTo::create(0.3f, 1.0f), ScaleTo::create(0.1f, 1.1f),
                                          ScaleTo::create(0.1f, 1.0f)));
}

// Expected values follow from the state set by prepare. FadeIn starts from the current opacity of
// 200, not from 0, so it is at 227.5 halfway, and its tolerance of 1 admits rounding either way.
// RotateBy adds to the 30 degrees without wrapping, which gives 390 and then 750. ScaleBy
// multiplies the current scale, taking x from 0.8 to 1.6 and y from 1.2 to 0.6.
INSTANTIATE_TEST_SUITE_P(
    Actions, EndValueTest,
    ::testing::Values(
        EndValueCase{"MoveTo",
                     [] {
                         // The vector is a target, so halfway is the mean of start and target: (10
                         // + 100) / 2 = 55 and (20 - 50) / 2 = -15.
                         return MoveTo::create(1.0f, {100, -50});
                     },
                     60,
                     position,
                     {55, -15},
                     1e-3f,
                     {100, -50}},
        EndValueCase{"MoveBy",
                     [] {
                         // The vector is an offset, so half of it is added to the start: 10 + 15 =
                         // 25 and 20 - 20 = 0.
                         return MoveBy::create(0.5f, {30, -40});
                     },
                     30,
                     position,
                     {25, 0},
                     1e-3f,
                     {40, -20}},
        EndValueCase{"BezierTo",
                     [] { return BezierTo::create(1.0f, kFlight); },
                     60,
                     position,
                     kFlightMidpoint,
                     1e-3f,
                     {400, 0}},
        EndValueCase{"BezierBy",
                     [] { return BezierBy::create(1.0f, kFlightOffsets); },
                     60,
                     position,
                     kFlightMidpoint,
                     1e-3f,
                     {400, 0}},
        EndValueCase{"ScaleToXY",
                     [] { return ScaleTo::create(0.3f, 0.6f, 1.4f); },
                     18,
                     scaleXY,
                     {0.7f, 1.3f},
                     1e-5f,
                     {0.6f, 1.4f}},
        EndValueCase{"ScaleToUniform",
                     [] { return ScaleTo::create(0.5f, 2.0f); },
                     30,
                     scaleXY,
                     {1.4f, 1.6f},
                     1e-5f,
                     {2.0f, 2.0f}},
        EndValueCase{"ScaleBy",
                     [] { return ScaleBy::create(0.5f, 2.0f, 0.5f); },
                     30,
                     scaleXY,
                     {1.2f, 0.9f},
                     1e-5f,
                     {0.8f * 2.0f, 1.2f * 0.5f}},
        EndValueCase{"RotateBy",
                     [] { return RotateBy::create(1.0f, 720); },
                     60,
                     rotation,
                     {390},
                     1e-3f,
                     {750}},
        EndValueCase{
            "RotateTo", [] { return RotateTo::create(0.5f, 90); }, 30, rotation, {60}, 1e-3f, {90}},
        EndValueCase{
            "FadeOut", [] { return FadeOut::create(0.2f); }, 12, opacity, {100}, 0.0f, {0}},
        EndValueCase{
            "FadeIn", [] { return FadeIn::create(0.2f); }, 12, opacity, {228}, 1.0f, {255}},
        EndValueCase{
            "FadeTo", [] { return FadeTo::create(0.1f, 128); }, 6, opacity, {164}, 0.0f, {128}},
        EndValueCase{"TintTo",
                     [] {
                         // Each channel runs from its own start to 166, so halfway they still
                         // differ: (10 + 166) / 2 = 88, then 93 and 98.
                         return TintTo::create(0.5f, {166, 166, 166});
                     },
                     30,
                     color,
                     {88, 93, 98},
                     0.0f,
                     {166, 166, 166}},
        EndValueCase{"DelayTime",
                     [] { return DelayTime::create(0.5f); },
                     30,
                     position,
                     {10, 20},
                     0.0f,
                     {10, 20}},
        EndValueCase{"ZeroDuration",
                     [] {
                         // Elapsed time divided by this duration would be a division by zero. The
                         // first step has to go straight to the target, and until then the action
                         // counts as running.
                         return MoveTo::create(0.0f, {1, 2});
                     },
                     1,
                     position,
                     {},
                     0.0f,
                     {1, 2}},
        EndValueCase{"Show", [] { return Show::create(); }, 1, visible, {}, 0.0f, {1}},
        EndValueCase{"Hide",
                     [] { return Sequence::create(Show::create(), Hide::create()); },
                     1,
                     visible,
                     {},
                     0.0f,
                     {0}},
        // Four scalings of 0.1, 1/15, 0.1 and 1/15 s: 20 frames, the second ends at frame 10.
        EndValueCase{
            "PressSequence", pressSequence, 20, scaleXY, {0.96f, 0.84f}, 1e-5f, {0.8f, 1.2f}},
        // Fade and scalings in parallel; the longer scaling chain decides the length.
        EndValueCase{"PopInSpawn",
                     popIn,
                     30,
                     opacityAndScale,
                     {246, 0.96667f, 1.03333f},
                     1e-3f,
                     {255, 1, 1}}),
    [](const auto& info) { return std::string(info.param.name); });

struct FrameRateCase {
    float dt;
    // The length of one move. The sequence in the test holds two, so it lasts twice this.
    float duration;
    int frames;  // duration / dt, exactly
};

void PrintTo(const FrameRateCase& row, std::ostream* os) {
    *os << row.duration << " s at steps of " << row.dt << " s";
}

class FrameRateTest : public ActionTest, public ::testing::WithParamInterface<FrameRateCase> {};

// Float frame times can sum to a hair below the duration; the action still ends on the
// frame that reaches it, not one frame late, and so do the parts of a sequence.
TEST_P(FrameRateTest, EndsOnTheFrameThatReachesTheDuration) {
    const FrameRateCase& row = GetParam();
    Node* node = addNode();
    // The callback marks the frame in which the first move ends, so a late end shows in the log
    // and not just in the total.
    node->runAction(Sequence::create(MoveBy::create(row.duration, {50, 0}), mark("half"),
                                     MoveBy::create(row.duration, {50, 0})));
    int count = 0;
    while (node->numberOfRunningActions() > 0 && count < kMaxFrames) {
        // framesUntilIdle steps at the default 1/60 s, so this loop passes the row's own step
        // instead.
        frames(1, row.dt);
        ++count;
    }
    // With steps of 0.1 s and moves of 0.3 s, the log must say half@3 and the total must be 6. A
    // rounding shortfall counted as unfinished time would add a frame to either.
    EXPECT_EQ(count, 2 * row.frames);
    EXPECT_THAT(m_log.entries, ::testing::ElementsAre("half@" + std::to_string(row.frames)));
    EXPECT_EQ(node->positionX(), 110.0f);
}

INSTANTIATE_TEST_SUITE_P(Steps, FrameRateTest,
                         ::testing::Values(FrameRateCase{0.02f, 1.0f, 50},
                                           FrameRateCase{0.02f, 0.3f, 15},
                                           FrameRateCase{0.04f, 0.8f, 20},
                                           FrameRateCase{0.1f, 0.3f, 3},
                                           FrameRateCase{1.0f / 60, 1.0f / 3, 20}));

struct RotateToCase {
    // Degrees, not limited to a single turn: 720 and -170 are used as starts and 370 as a target.
    float from, to;
    float half;  // rotation after half the duration
};

void PrintTo(const RotateToCase& row, std::ostream* os) {
    *os << row.from << " to " << row.to;
}

class RotateToTest : public ActionTest, public ::testing::WithParamInterface<RotateToCase> {};

// RotateTo keeps the exact target value but never turns more than half a turn.
TEST_P(RotateToTest, TurnsTheShortWayAndEndsAtTheExactAngle) {
    const RotateToCase& row = GetParam();
    Node* node = addNode();
    node->setRotation(row.from);
    node->runAction(RotateTo::create(1.0f, row.to));
    frames(30);
    // The halfway angle tells which way the node turned, which the end angle cannot, being the
    // same for both ways.
    EXPECT_NEAR(node->rotation(), row.half, 1e-3f);
    frames(30);
    EXPECT_EQ(node->rotation(), row.to);
    EXPECT_EQ(node->numberOfRunningActions(), 0u);
}

// The expected halves show that the start, not the target, is shifted by whole turns until the two
// are at most 180 degrees apart. From 10 to 350 the turn begins at 370 and passes 360; from 350 to
// 10 it begins at -10 and passes 0; from 720 to 45 it begins at 0 and passes 22.5.
INSTANTIATE_TEST_SUITE_P(Angles, RotateToTest,
                         ::testing::Values(RotateToCase{0, 90, 45}, RotateToCase{10, 350, 360},
                                           RotateToCase{350, 10, 0}, RotateToCase{0, 370, 365},
                                           RotateToCase{-170, 170, 180},
                                           RotateToCase{720, 45, 22.5f}));

struct EaseCase {
    const char* name;
    std::function<RefPtr<Action>()> make;
    float quarter, half;  // x after 15 and 30 of 60 frames
};

void PrintTo(const EaseCase& row, std::ostream* os) {
    *os << row.name;
}

class EaseTest : public ActionTest, public ::testing::WithParamInterface<EaseCase> {};

TEST_P(EaseTest, ReshapesProgressAndEndsExactly) {
    const EaseCase& row = GetParam();
    Node* node = addNode();
    // Starting from 0, a move of 100 makes x the eased progress in percent.
    node->setPosition(0, 0);
    node->runAction(row.make());
    frames(15);
    EXPECT_NEAR(node->positionX(), row.quarter, 1e-2f);
    frames(15);
    EXPECT_NEAR(node->positionX(), row.half, 1e-2f);
    frames(30);
    // Easing changes the progress, not the duration, so the action still ends at frame 60. The
    // curve must also give exactly 1 there, as a power that came out slightly off would fail this.
    EXPECT_EQ(node->positionX(), 100.0f);
    EXPECT_EQ(node->numberOfRunningActions(), 0u);
}

// Makes a new move on each call, so no two eased actions share an inner one.
RefPtr<ActionInterval> move100() {
    return MoveBy::create(1.0f, {100, 0});
}

// At a quarter and a half of the time, In2 squares the progress: 0.0625 and 0.25. Out2 takes the
// square root: 0.5 and 0.7071. InOut applies the power to the doubled progress and halves the
// result, so at a quarter rate 2 gives 0.5 * 0.5^2 = 0.125 and rate 3 gives 0.0625, and both pass
// through the middle.
INSTANTIATE_TEST_SUITE_P(
    Curves, EaseTest,
    ::testing::Values(EaseCase{"In2", [] { return EaseIn::create(move100(), 2); }, 6.25f, 25},
                      EaseCase{"Out2", [] { return EaseOut::create(move100(), 2); }, 50, 70.7107f},
                      EaseCase{"InOut2", [] { return EaseInOut::create(move100(), 2); }, 12.5f, 50},
                      EaseCase{"InOut3", [] { return EaseInOut::create(move100(), 3); }, 6.25f, 50},
                      // An eased sequence: the eased progress is spread over its parts.
                      EaseCase{"InOverSequence",
                               [] {
                                   // The ease wraps the whole sequence, so at half time the eased
                                   // progress is 0.25 and the first move is only half done, at x =
                                   // 25. It ends when the eased progress reaches 0.5, at about
                                   // frame 43. Easing each move by itself would put x at 50 after
                                   // 30 frames.
                                   return EaseIn::create(
                                       Sequence::create(MoveBy::create(0.5f, {50, 0}),
                                                        MoveBy::create(0.5f, {50, 0})),
                                       2);
                               },
                               6.25f, 25}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
