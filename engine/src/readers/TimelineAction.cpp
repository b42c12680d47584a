/*
 * Advances a timeline's clock and hands the poses to its manager, then reports the end or an early
 * stop.
 */
#include "TimelineAction.h"

#include <algorithm>

namespace engine {

TimelineAction::TimelineAction(RefPtr<TimelineManager> manager, std::size_t timeline,
                               float duration)
    : m_manager(std::move(manager)), m_timeline(timeline), m_duration(std::max(0.0f, duration)) {}

void TimelineAction::step(float dt) {
    if (m_done) return;
    m_elapsed += dt;
    if (m_elapsed < m_duration) {
        m_manager->apply(m_timeline, static_cast<float>(m_elapsed));
        return;
    }
    // Marked done before any outside call, so a re-entrant step does nothing.
    m_done = true;
    // The last frame rarely lands on the end, so the final pose is applied at the exact duration.
    m_manager->apply(m_timeline, static_cast<float>(m_duration));
    // The callback may stop this action, start another timeline or release the root.
    RefPtr<TimelineManager> manager = m_manager;
    manager->actionFinished(this);
}

void TimelineAction::stop() {
    m_done = true;
    m_manager->actionStopped(this);
    Action::stop();
}

RefPtr<Action> TimelineAction::clone() const {
    return makeRef<TimelineAction>(m_manager, m_timeline, static_cast<float>(m_duration));
}

}  // namespace engine
