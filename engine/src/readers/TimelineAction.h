#pragma once

#include "engine/Action.h"
#include "engine/TimelineManager.h"

namespace engine {

// Plays one timeline of a TimelineManager on the manager's root. Keeps the manager alive
// while it runs; tells it when the timeline ended or was stopped early.
class TimelineAction final : public Action {
public:
    TimelineAction(RefPtr<TimelineManager> manager, std::size_t timeline, float duration);

    [[nodiscard]] bool isDone() const override { return m_done; }
    void step(float dt) override;
    void stop() override;
    [[nodiscard]] RefPtr<Action> clone() const override;

private:
    RefPtr<TimelineManager> m_manager;
    std::size_t m_timeline;
    double m_duration;
    double m_elapsed = 0;
    bool m_done = false;
};

}  // namespace engine
