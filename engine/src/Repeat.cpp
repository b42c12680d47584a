/*
 * Plays one inner action a fixed number of times inside a single interval. update turns the
 * overall progress into seconds, finishes the passes whose end has been reached and hands the
 * remaining fraction to the pass in progress. The pass count and the running flag carry over
 * between calls, so startWithTarget must come before update.
 */
#include "engine/Repeat.h"

#include <cassert>

#include "ActionSupport.h"

namespace engine {

using action_support::reached;

RefPtr<Repeat> Repeat::create(RefPtr<FiniteTimeAction> action, unsigned times) {
    assert(action && "Repeat of a null action");
    if (!action) return nullptr;
    return RefPtr<Repeat>(new Repeat(std::move(action), times));
}

// The base class is initialised before m_action, so action can still be read here; the product is
// rounded to float once.
Repeat::Repeat(RefPtr<FiniteTimeAction> action, unsigned times)
    : ActionInterval(static_cast<float>(static_cast<double>(action->duration()) * times)),
      m_action(std::move(action)),
      m_times(times) {}

void Repeat::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_completed = 0;
    m_innerRunning = false;
    if (m_times > 0) startPass();
}

void Repeat::stop() {
    if (m_innerRunning) {
        // Cleared first, so a stop re-entered from the inner action does not stop it twice.
        m_innerRunning = false;
        m_action->stop();
    }
    ActionInterval::stop();
}

bool Repeat::startPass() {
    m_innerRunning = true;
    m_action->startWithTarget(target());
    return target() != nullptr;
}

bool Repeat::finishPass() {
    m_action->update(1.0f);
    if (!target()) return false;  // the pass stopped the repeat
    m_innerRunning = false;
    m_action->stop();
    if (!target()) return false;
    ++m_completed;
    return true;
}

void Repeat::update(float t) {
    const bool end = t >= 1.0f;
    const double now = static_cast<double>(t) * duration();
    const double length = m_action->duration();
    // With a 2 s action and 3 times, t = 0.5 gives now = 3: pass 0 ends at 2 and is finished, then
    // pass 1 gets about 0.5.
    while (m_completed < m_times) {
        if (!m_innerRunning && !startPass()) return;
        const double passStart = length * m_completed;
        if (!end && !reached(now, passStart + length)) {
            const double progress =
                length > 0.0 ? action_support::sinceMark(now, passStart) / length : 0.0;
            m_action->update(action_support::clamp01(progress));
            return;
        }
        if (!finishPass()) return;
    }
}

RefPtr<Action> Repeat::clone() const {
    return create(action_support::cloneAs<FiniteTimeAction>(*m_action), m_times);
}

}  // namespace engine
