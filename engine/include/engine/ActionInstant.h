#pragma once

#include "engine/Action.h"

namespace engine {

// Base of the actions that happen at once: the first step calls update(1) and the action is
// done. Inside a sequence or a repeat an instant action runs exactly once per pass, also
// when it is the last part.
class ActionInstant : public FiniteTimeAction {
public:
    void startWithTarget(Node* target) override;
    [[nodiscard]] bool isDone() const override { return m_stepped; }
    void step(float dt) override;

protected:
    ActionInstant() : FiniteTimeAction(0.0f) {}
};

}  // namespace engine
