/*
 * Checks when scheduled callbacks fire, in what order, and what happens when they change the
 * schedule while it is being walked. Most tests register timers through a node in the running
 * scene and step whole frames, so pausing and entering the scene take part. The long-step test
 * drives a scheduler of its own with chosen time steps, away from the director. Tests count or log
 * firings in locals captured by reference.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "CoreFixture.h"
#include "engine/Node.h"
#include "engine/Scheduler.h"

using namespace engine;

using SchedulerTest = CoreTest;

// One timer and the frames it must fire on. repeat counts firings after the first, so 2 means
// three in all, and a delay takes the place of the first interval: delay 5 and interval 2 frames
// give frames 5 and 7.
struct TimerRow {
    const char* name;
    float interval;
    unsigned repeat;
    float delay;
    int frames;
    std::vector<int> expectedFireFrames;  // frame numbers, from 1
};

class TimerTest : public CoreTest, public ::testing::WithParamInterface<TimerRow> {};

TEST_P(TimerTest, FiresOnTheExpectedFrames) {
    const TimerRow& row = GetParam();
    auto node = Node::create();
    scene().addChild(node);
    std::vector<int> fired;
    int frame = 0;
    node->schedule([&](float) { fired.push_back(frame); }, "t", row.interval, row.repeat, row.delay);
    // The loop counter is the variable the callback captured, so each firing records the frame it
    // happened in.
    for (frame = 1; frame <= row.frames; ++frame) frames(1);
    EXPECT_EQ(fired, row.expectedFireFrames);
}

// Intervals are whole frames plus a little so float sums land unambiguously.
INSTANTIATE_TEST_SUITE_P(
    Rows, TimerTest,
    ::testing::Values(
        TimerRow{"everyFrame", 0, Scheduler::kRepeatForever, 0, 3, {1, 2, 3}},
        TimerRow{"everyThirdFrame", 3 / 60.0f - 1e-4f, Scheduler::kRepeatForever, 0, 7, {3, 6}},
        TimerRow{"repeatTwiceMore", 2 / 60.0f - 1e-4f, 2, 0, 10, {2, 4, 6}},
        TimerRow{"onceAfterDelay", 0, 0, 4 / 60.0f - 1e-4f, 10, {4}},
        TimerRow{"delayThenInterval", 2 / 60.0f - 1e-4f, 1, 5 / 60.0f - 1e-4f, 12, {5, 7}},
        // A frame longer than the interval fires once per elapsed interval.
        TimerRow{"catchUp", 1 / 200.0f, 5, 0, 1, {1, 1, 1}}),
    [](const auto& info) { return std::string(info.param.name); });

// The nodes enter the scene as a, b but are scheduled as b, a, so the expected order can come only
// from the scheduling. Updates were registered last and still run first.
TEST_F(SchedulerTest, UpdatesRunBeforeTimersInOrderOfScheduling) {
    std::vector<std::string> calls;
    auto a = Node::create(), b = Node::create();
    scene().addChild(a);
    scene().addChild(b);
    b->schedule([&](float) { calls.push_back("b-timer"); }, "t", 0);
    a->schedule([&](float) { calls.push_back("a-timer"); }, "t", 0);
    Scheduler& s = Director::instance().scheduler();
    s.scheduleUpdate(b.get(), [&](float) { calls.push_back("b-update"); });
    s.scheduleUpdate(a.get(), [&](float) { calls.push_back("a-update"); });
    frames(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"b-update", "a-update", "b-timer", "a-timer"}));
    // These updates were set straight on the scheduler and capture this test's locals, so they are
    // taken off before the locals go away.
    s.unscheduleUpdate(a.get());
    s.unscheduleUpdate(b.get());
}

TEST_F(SchedulerTest, PausedTargetSkipsItsCallbacksAndTimeDoesNotPass) {
    auto node = Node::create();
    scene().addChild(node);
    int fired = 0;
    node->schedule([&](float) { ++fired; }, "t", 2 / 60.0f - 1e-4f);
    node->pause();
    frames(5);
    EXPECT_EQ(fired, 0);
    node->resume();
    frames(2);
    // Two frames make up one interval, counted from the resume. Had the paused frames counted too,
    // seven frames would have given three firings.
    EXPECT_EQ(fired, 1);
}

TEST_F(SchedulerTest, CallbacksMayUnscheduleAndScheduleDuringAFrame) {
    auto node = Node::create();
    scene().addChild(node);
    std::vector<std::string> calls;
    node->schedule(
        [&](float) {
            calls.push_back("first");
            // "second" is due in this same frame but comes later in the walk, so removing it here
            // stops it before it fires.
            node->unschedule("second");
            node->schedule([&](float) { calls.push_back("third"); }, "third", 0);
        },
        "first", 0, 0);
    node->schedule([&](float) { calls.push_back("second"); }, "second", 0);
    frames(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"first"}));  // "third" waits a frame
    frames(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "third"}));
}

// A key is unique within its target: scheduling "k" again leaves one timer, with the new callback.
TEST_F(SchedulerTest, RescheduledKeyReplacesTheTimer) {
    auto node = Node::create();
    scene().addChild(node);
    int a = 0, b = 0;
    node->schedule([&](float) { ++a; }, "k", 0);
    node->schedule([&](float) { ++b; }, "k", 0);
    frames(2);
    EXPECT_EQ(a, 0);
    EXPECT_EQ(b, 2);
}

struct LongStepRow {
    const char* name;
    float dt;
    int expectedFires;  // in the long frame
};

class LongStepTest : public ::testing::TestWithParam<LongStepRow> {};

// A step that is no time or far too long (a damaged replay, a stalled clock) neither hangs
// the frame nor fires a timer without end; the frame after it runs as usual.
TEST_P(LongStepTest, CatchUpIsBoundedAndTheNextFrameRunsAsUsual) {
    const LongStepRow& row = GetParam();
    Scheduler scheduler;
    // The target serves as an identity: its address tells the scheduler whose timer this is.
    const int target = 0;
    constexpr int kRunaway = 1'000'000;  // ends the frame of an unbounded catch-up
    int fires = 0;
    scheduler.schedule(&target, "hint", [&](float) {
        if (++fires == kRunaway) scheduler.unschedule(&target, "hint");
    }, 0.1f);
    scheduler.update(row.dt);
    EXPECT_EQ(fires, row.expectedFires);
    // Still being scheduled also shows that the runaway guard above was not what ended the
    // catch-up.
    ASSERT_TRUE(scheduler.isScheduled(&target, "hint"));
    fires = 0;
    scheduler.update(0.1f);
    scheduler.update(0.1f);
    // Each 0.1 s step fires once. Time left over from a huge step must be dropped, or these
    // updates would fire more, and a NaN must not stay in the timer's elapsed time, or they would
    // not fire.
    EXPECT_EQ(fires, 2);
}

// Steps that are not finite or run backwards count as no time. 0.35 s holds three whole intervals
// of 0.1 s, and the huge steps stop at kMaxCatchUp.
INSTANTIATE_TEST_SUITE_P(
    Steps, LongStepTest,
    ::testing::Values(LongStepRow{"nan", std::numeric_limits<float>::quiet_NaN(), 0},
                      LongStepRow{"infinite", std::numeric_limits<float>::infinity(), 0},
                      LongStepRow{"negative", -5.0f, 0},
                      LongStepRow{"huge", 1e9f, static_cast<int>(Scheduler::kMaxCatchUp)},
                      LongStepRow{"ten_million_seconds", 1e7f, static_cast<int>(Scheduler::kMaxCatchUp)},
                      LongStepRow{"a_few_intervals", 0.35f, 3}),
    [](const ::testing::TestParamInfo<LongStepRow>& info) { return std::string(info.param.name); });
