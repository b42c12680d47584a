// The frame loop's time steps: what the clock and the frame-time hook give is checked before
// a frame advances by it.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "CoreFixture.h"
#include "engine/Application.h"
#include "engine/Backend.h"
#include "engine/FrameLoop.h"
#include "engine/Scheduler.h"

using namespace engine;

namespace {

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInfinity = std::numeric_limits<float>::infinity();

// A wall clock that reads what the test scripts, one reading a frame: the first before the
// loop and at the first frame's start, the next from that frame's input on (however often the
// loop reads it).
class ScriptedClockBackend final : public Backend {
public:
    explicit ScriptedClockBackend(std::vector<double> readings) : m_readings(std::move(readings)) {}
    bool pollEvents(InputSink&, Application&) override {
        ++m_next;
        return true;
    }
    [[nodiscard]] Renderer* renderer() override { return nullptr; }
    [[nodiscard]] Size frameSize() const override { return {800, 1280}; }
    [[nodiscard]] double now() const override {
        return m_next < m_readings.size() ? m_readings[m_next] : m_readings.back();
    }
    void waitUntil(double) override {}
    [[nodiscard]] bool fixedStep() const override { return false; }

private:
    std::vector<double> m_readings;
    std::size_t m_next = 0;
};

class StepRecorder final : public Application {
public:
    bool applicationDidFinishLaunching() override {
        Director::instance().scheduler().scheduleUpdate(this, [this](float dt) { steps.push_back(dt); });
        return true;
    }
    std::vector<float> steps;
};

class FrameLoopTest : public CoreTest {
protected:
    std::vector<float> run(ScriptedClockBackend& backend, std::uint64_t frames, FrameLoopOptions options = {}) {
        options.maxFrames = frames;
        StepRecorder application;
        runFrameLoop(Director::instance(), application, backend, options);
        Director::instance().scheduler().unscheduleUpdate(&application);
        return application.steps;
    }
    static float interval() { return static_cast<float>(Director::instance().animationInterval()); }
};

}  // namespace

TEST_F(FrameLoopTest, ClockReadingsBecomeStepsWithinTheFrameTimeRange) {
    // Readings: the start (and the first frame's), then one per frame.
    ScriptedClockBackend backend({0.0, 0.02, 0.01, 1e9, kNaN, kInfinity});
    const std::vector<float> steps = run(backend, 6);
    // Backwards counts as no time, a jump as the longest step, NaN (and any reading after it)
    // as one frame interval.
    const std::vector<float> expected{0.0f, 0.02f, 0.0f, static_cast<float>(kMaxFrameTime), interval(), interval()};
    EXPECT_EQ(steps, expected);
}

TEST_F(FrameLoopTest, AChosenStepOutsideTheRangeGivesTheMeasuredOne) {
    const std::vector<float> chosen{0.02f, kNaN, kInfinity, -1.0f, 1e9f, 0.25f};
    ScriptedClockBackend backend({0.0, 0.01, 0.02, 0.03, 0.04, 0.05});
    FrameLoopOptions options;
    options.frameTime = [&](std::uint64_t frame, float) { return chosen[frame - 1]; };
    const std::vector<float> steps = run(backend, chosen.size(), options);
    const float measured = static_cast<float>(0.01);  // the clock's step from frame 2 on
    const std::vector<float> expected{0.02f, measured, measured, measured, measured, 0.25f};
    EXPECT_EQ(steps, expected);
}
