#include "engine/ActionInterval.h"

#include <algorithm>

#include "ActionSupport.h"

namespace engine {

using action_support::reached;

// A negative duration becomes 0.
ActionInterval::ActionInterval(float duration, Stepping stepping)
    : FiniteTimeAction(std::max(0.0f, duration), stepping) {}

void ActionInterval::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    m_elapsed = 0.0;
    m_stepped = false;
}

bool ActionInterval::isDone() const {
    // Requiring a step gives even a zero-duration action one update() before it counts as done.
    return m_stepped && (duration() <= 0.0f || reached(m_elapsed, duration()));
}

void ActionInterval::step(float dt) {
    stepAndCheck(dt);
}

bool ActionInterval::stepAndCheck(float dt) {
    bool finished;
    update(advanceClock(dt, finished));
    // As isDone(): update() may have restarted this action (a callback running it again).
    return finished && m_stepped;
}

}  // namespace engine
