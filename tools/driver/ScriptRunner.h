#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "driver/GameScript.h"
#include "engine/Geometry.h"

namespace engine {
class Application;
class InputSink;
class SdlEventInput;
}  // namespace engine
class SentMessages;

// Plays a game script against the running game, frame by frame: call beforeFrame() once
// before each frame's input (the frame loop's beforeFrame hook). Input goes on SDL's event
// queue when `events` is given (drawn runs: the backend's own event handling is tested), else
// to `input` (the event dispatcher, or a recorder in front of it). A step that
// gives input starts in one frame; the next step starts in the frame after its input ended,
// so its effects (a scene replaced at the end of a frame) are seen. When the last step is
// done one more frame runs (a last shot is taken) and the director is asked to end; a step
// that cannot be done ends it at once with status kFailed and one line naming the step.
class ScriptRunner final {
public:
    static constexpr int kFailed = 3;
    // A `level` step whose map cannot be played: the status `--level` ends with.
    static constexpr int kLevelRefused = 1;
    static constexpr int kTouchId = 0;
    static constexpr int kSecondTouchId = 1;
    static constexpr int kBackKey = 6;

    struct Context {
        engine::InputSink* input = nullptr;
        engine::SdlEventInput* events = nullptr;  // drawn runs: input as SDL events
        engine::Application* application = nullptr;
        const SentMessages* sent = nullptr;
        std::uint32_t seed = 0;       // written into the board's state
        std::string scriptName;       // for the failure line
        bool endDirector = true;      // end the director's frame loop when done
    };

    ScriptRunner(std::vector<ScriptStep> steps, Context context);

    void beforeFrame();
    [[nodiscard]] bool isDone() const { return m_done; }
    // 0 while running and when every step was done; kFailed after a failure (kLevelRefused
    // for a level that cannot be played).
    [[nodiscard]] int status() const { return m_status; }
    [[nodiscard]] const std::string& failure() const { return m_failure; }

private:
    enum class Outcome {
        Continue,   // done; the next step may start in this frame
        NextFrame,  // done; the next step starts in the next frame
        Wait,       // not done; call again next frame
        Fail,
    };

    Outcome run(const ScriptStep& step);
    [[nodiscard]] engine::InputSink& input() const;
    void stepSecondFinger();
    Outcome runInput(const ScriptStep& step);
    Outcome runSecondFinger(const ScriptStep& step);
    Outcome runSurfaceLost(const ScriptStep& step);
    Outcome runTap(const ScriptStep& step);
    // A swipe: began at `from` in frame 0, moved in even steps over `moveFrames` frames, ended
    // at `to`; `frame` counts from 0.
    Outcome runTouchPath(engine::Vec2 from, engine::Vec2 to, int moveFrames, int frame);
    Outcome runSwap(const ScriptStep& step);
    Outcome runHint(const ScriptStep& step);
    Outcome runAutoplay(const ScriptStep& step);
    Outcome runBack();
    Outcome runLevel(const ScriptStep& step);
    Outcome runWait(const ScriptStep& step);
    Outcome runUntil(const ScriptStep& step);
    Outcome runShot(const ScriptStep& step);
    Outcome fail(const ScriptStep& step, const std::string& why, int status = kFailed);
    [[nodiscard]] bool untilMet(const ScriptStep& step) const;
    [[nodiscard]] int framesFor(float seconds) const;
    void finish();

    std::vector<ScriptStep> m_steps;
    Context m_context;
    std::size_t m_next = 0;
    int m_phase = 0;  // frames since the current step started
    int m_swipeFrame = -1;  // autoplay: frames into its current swipe, -1 between swipes
    engine::Vec2 m_from, m_to;
    bool m_touchDown = false;  // a step's touch is down
    // `finger2`: where the second finger goes down during the next touch, and whether it is down.
    const ScriptStep* m_secondFingerStep = nullptr;
    bool m_secondFingerDown = false;
    bool m_finishing = false;
    bool m_done = false;
    int m_status = 0;
    std::string m_failure;
};
