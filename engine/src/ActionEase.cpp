/*
 * Runs an inner interval action over the same duration, feeding it progress reshaped by ease().
 */
#include "engine/ActionEase.h"

#include "ActionSupport.h"

namespace engine {

ActionEase::ActionEase(RefPtr<ActionInterval> inner)
    : ActionInterval(inner->duration()), m_inner(std::move(inner)) {}

void ActionEase::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_innerRunning = true;
    m_inner->startWithTarget(target);
}

void ActionEase::stop() {
    if (m_innerRunning) {
        // Cleared first, so a stop() re-entered from the inner one skips it.
        m_innerRunning = false;
        m_inner->stop();
    }
    ActionInterval::stop();
}

void ActionEase::update(float t) {
    // Full progress bypasses ease(), so the inner action finishes at exactly 1.
    if (m_innerRunning) m_inner->update(t >= 1.0f ? 1.0f : ease(t));
}

RefPtr<ActionInterval> ActionEase::cloneInner() const {
    return action_support::cloneAs<ActionInterval>(*m_inner);
}

}  // namespace engine
