#pragma once

#include "engine/Action.h"

namespace engine {

// Base of the actions that take time. Each step adds dt to the elapsed time (the first step
// after start counts its whole dt) and calls update(elapsed / duration), clamped to 1; the
// step that reaches the duration calls update(1) exactly and the action is then done. A
// duration of 0 completes on its first step with update(1).
//
// Composites (sequences, spawns, repeats, eases) drive their parts through update() only,
// so every interval action must be able to follow any increasing progress it is given.
// step() and isDone() are final: the action manager steps interval actions through
// stepAndCheck() without a virtual call, so a subclass says what a step does in update().
class ActionInterval : public FiniteTimeAction {
public:
    void startWithTarget(Node* target) override;
    [[nodiscard]] bool isDone() const final;
    void step(float dt) final;
    // step(dt), then isDone(), in one call; what the action manager runs each frame.
    bool stepAndCheck(float dt);

    // Seconds stepped since start.
    [[nodiscard]] float elapsed() const { return static_cast<float>(m_elapsed); }

protected:
    // A negative duration counts as 0.
    explicit ActionInterval(float duration, Stepping stepping = Stepping::Interval);
    // The clock's part of a step: adds dt and returns the progress, exactly 1 once the
    // duration is reached, when `finished` is set. Inline (defined with the engine's action
    // helpers), so a move's inline step makes no call.
    inline float advanceClock(float dt, bool& finished);

private:
    double m_elapsed = 0.0;
};

}  // namespace engine
