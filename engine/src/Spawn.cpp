/*
 * Runs its parts side by side inside an interval as long as the longest one. update gives each
 * running part its own progress from the shared clock and stops it when its length is reached,
 * while the others go on. m_running marks the parts still to be updated and stopped.
 */
#include "engine/Spawn.h"

#include <algorithm>
#include <cassert>

#include "ActionSupport.h"

namespace engine {

using action_support::reached;

RefPtr<Spawn> Spawn::create(ActionList actions) {
    float longest = 0.0f;
    for (const RefPtr<FiniteTimeAction>& action : actions) {
        assert(action && "Spawn with a null part");
        if (!action) return nullptr;
        longest = std::max(longest, action->duration());
    }
    return RefPtr<Spawn>(new Spawn(std::move(actions), longest));
}

// m_running is sized from the member, since the parameter has been moved from; m_actions must
// therefore be declared before it.
Spawn::Spawn(ActionList actions, float duration)
    : ActionInterval(duration), m_actions(std::move(actions)), m_running(m_actions.size()) {}

void Spawn::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    for (std::size_t i = 0; i < m_actions.size(); ++i) {
        m_running[i] = true;
        m_actions[i]->startWithTarget(target);
    }
}

void Spawn::stop() {
    for (std::size_t i = 0; i < m_actions.size(); ++i) {
        if (!m_running[i]) continue;
        m_running[i] = false;
        m_actions[i]->stop();
    }
    ActionInterval::stop();
}

void Spawn::update(float t) {
    const bool end = t >= 1.0f;
    const double now = static_cast<double>(t) * duration();
    for (std::size_t i = 0; i < m_actions.size(); ++i) {
        // A finished part is not updated or stopped a second time.
        if (!m_running[i]) continue;
        FiniteTimeAction& part = *m_actions[i];
        const double length = part.duration();
        if (!end && !reached(now, length)) {
            // With parts of 1 s and 4 s, t = 0.5 gives now = 2: the first is finished, the second
            // gets 0.5.
            part.update(action_support::clamp01(now / length));
            if (!target()) return;
            continue;
        }
        part.update(1.0f);
        if (!target()) return;  // the part stopped the spawn
        m_running[i] = false;
        part.stop();
        if (!target()) return;
    }
}

RefPtr<Action> Spawn::clone() const {
    return create(action_support::cloneAll(m_actions));
}

}  // namespace engine
