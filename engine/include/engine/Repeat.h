#pragma once

#include "engine/ActionInterval.h"

namespace engine {

// Runs `action` `times` times in a row; its duration is times × the action's. The action is
// restarted for each pass (so a By-action moves on from where the last pass ended), with the
// same exact boundaries as a sequence: update(1) and stop() end a pass before the next one
// starts in the same step. Zero times does nothing and is done at its first step.
class Repeat : public ActionInterval {
public:
    // `action` must be non-null (asserted; null is returned otherwise).
    static RefPtr<Repeat> create(RefPtr<FiniteTimeAction> action, unsigned times);

    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    [[nodiscard]] RefPtr<Action> clone() const override;

    [[nodiscard]] FiniteTimeAction* innerAction() const { return m_action.get(); }
    [[nodiscard]] unsigned times() const { return m_times; }
    // Passes finished since start.
    [[nodiscard]] unsigned completedPasses() const { return m_completed; }

private:
    Repeat(RefPtr<FiniteTimeAction> action, unsigned times);
    bool startPass();
    bool finishPass();

    RefPtr<FiniteTimeAction> m_action;
    unsigned m_times;
    unsigned m_completed = 0;
    bool m_innerRunning = false;
};

}  // namespace engine
