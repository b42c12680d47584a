#pragma once

#include "engine/Action.h"

namespace engine {

// Runs `action` again and again until stopped; never done. Passes follow each other with the
// same exact boundaries as in a Repeat, a long step running several passes. An action of
// duration 0 runs once per step.
class RepeatForever : public Action {
public:
    // `action` must be non-null (asserted; null is returned otherwise).
    static RefPtr<RepeatForever> create(RefPtr<FiniteTimeAction> action);

    void startWithTarget(Node* target) override;
    void stop() override;
    [[nodiscard]] bool isDone() const override { return false; }
    void step(float dt) override;
    [[nodiscard]] RefPtr<Action> clone() const override;

    [[nodiscard]] FiniteTimeAction* innerAction() const { return m_action.get(); }

private:
    explicit RepeatForever(RefPtr<FiniteTimeAction> action) : m_action(std::move(action)) {}
    bool startPass();
    bool finishPass();

    RefPtr<FiniteTimeAction> m_action;
    double m_elapsed = 0.0;  // within the current pass
    bool m_innerRunning = false;
};

}  // namespace engine
