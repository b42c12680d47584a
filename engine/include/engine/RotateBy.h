#pragma once

#include "engine/ActionInterval.h"

namespace engine {

// Turns the target by `degrees` (clockwise when positive, any size) from its rotation at
// start, ending exactly at start + degrees.
class RotateBy : public ActionInterval {
public:
    static RefPtr<RotateBy> create(float duration, float degrees);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    [[nodiscard]] RefPtr<Action> clone() const override;

private:
    RotateBy(float duration, float degrees) : ActionInterval(duration), m_turn(degrees) {}

    float m_turn;
    float m_start = 0.0f;
};

}  // namespace engine
