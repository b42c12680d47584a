#include "engine/ActionInterval.h"

#include <algorithm>

#include "ActionSupport.h"

namespace engine {

using action_support::reached;

ActionInterval::ActionInterval(float duration)
    : FiniteTimeAction(std::max(0.0f, duration), Stepping::Interval) {}

void ActionInterval::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    m_elapsed = 0.0;
    m_stepped = false;
}

bool ActionInterval::isDone() const {
    return m_stepped && (duration() <= 0.0f || reached(m_elapsed, duration()));
}

void ActionInterval::step(float dt) { stepAndCheck(dt); }

bool ActionInterval::stepAndCheck(float dt) {
    m_stepped = true;
    m_elapsed += std::max(0.0f, dt);
    const double total = duration();
    const bool finished = total <= 0.0 || reached(m_elapsed, total);
    update(finished ? 1.0f : action_support::clamp01(m_elapsed / total));
    // As isDone(): update() may have restarted this action (a callback running it again).
    return finished && m_stepped;
}

}  // namespace engine
