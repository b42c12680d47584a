/*
 * Runs its parts one after another inside a single interval. create stores the running total of
 * the durations as end times, and update finishes the parts whose end has been reached before
 * passing progress to the current one. m_current and m_currentRunning hold the position between
 * updates, so progress is expected to move forward until startWithTarget resets it.
 */
#include "engine/Sequence.h"

#include <cassert>

#include "ActionSupport.h"

namespace engine {

using action_support::reached;

RefPtr<Sequence> Sequence::create(ActionList actions) {
    std::vector<double> ends;
    ends.reserve(actions.size());
    double total = 0.0;
    for (const RefPtr<FiniteTimeAction>& action : actions) {
        assert(action && "Sequence with a null part");
        if (!action) return nullptr;
        // Durations 1, 3 and 0.5 give the ends 1, 4 and 4.5.
        total += action->duration();
        ends.push_back(total);
    }
    return RefPtr<Sequence>(
        new Sequence(std::move(actions), std::move(ends), static_cast<float>(total)));
}

Sequence::Sequence(ActionList actions, std::vector<double> ends, float duration)
    : ActionInterval(duration), m_actions(std::move(actions)), m_ends(std::move(ends)) {}

void Sequence::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_current = 0;
    m_currentRunning = false;
    if (!m_actions.empty()) startCurrent();
}

void Sequence::stop() {
    if (m_currentRunning) {
        // Cleared before the call, so a nested stop does not reach the part again.
        m_currentRunning = false;
        m_actions[m_current]->stop();
    }
    ActionInterval::stop();
}

bool Sequence::startCurrent() {
    m_currentRunning = true;
    m_actions[m_current]->startWithTarget(target());
    return target() != nullptr;
}

bool Sequence::finishCurrent() {
    FiniteTimeAction& part = *m_actions[m_current];
    part.update(1.0f);
    if (!target()) return false;  // the part stopped the sequence (and so the part)
    m_currentRunning = false;
    part.stop();
    if (!target()) return false;
    ++m_current;
    return true;
}

void Sequence::update(float t) {
    const bool end = t >= 1.0f;
    const double now = static_cast<double>(t) * duration();
    // With parts of 1 s and 3 s, t = 0.5 gives now = 2: part 0 is finished at 1, then part 1 gets
    // about a third. At t >= 1 the remaining parts all run to their end, including those without
    // length.
    while (m_current < m_actions.size()) {
        if (!m_currentRunning && !startCurrent()) return;
        const double partEnd = m_ends[m_current];
        if (!end && !reached(now, partEnd)) {
            const double partStart = m_current == 0 ? 0.0 : m_ends[m_current - 1];
            const double length = partEnd - partStart;
            const double progress =
                length > 0.0 ? action_support::sinceMark(now, partStart) / length : 0.0;
            m_actions[m_current]->update(action_support::clamp01(progress));
            return;
        }
        if (!finishCurrent()) return;
    }
}

RefPtr<Action> Sequence::clone() const {
    return create(action_support::cloneAll(m_actions));
}

}  // namespace engine
