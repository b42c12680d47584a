#pragma once

#include "engine/ActionInterval.h"

namespace engine {

// Turns the target to exactly `degrees` (not reduced modulo 360: RotateTo 370 ends at a
// rotation of 370), the short way round: the turn is never more than 180 degrees. To do so
// the start angle is taken as the equivalent of the current rotation (a multiple of 360
// apart) nearest to `degrees`; the node looks the same, only its rotation value differs.
class RotateTo : public ActionInterval {
public:
    static RefPtr<RotateTo> create(float duration, float degrees);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    [[nodiscard]] RefPtr<Action> clone() const override;

private:
    RotateTo(float duration, float degrees) : ActionInterval(duration), m_end(degrees) {}

    float m_start = 0.0f;
    float m_end;
};

}  // namespace engine
