#pragma once

#include "engine/ActionInterval.h"

namespace engine {

// Scales the target from its scale at start to (scaleX, scaleY), ending exactly there.
class ScaleTo : public ActionInterval {
public:
    static RefPtr<ScaleTo> create(float duration, float scale);
    static RefPtr<ScaleTo> create(float duration, float scaleX, float scaleY);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    [[nodiscard]] RefPtr<Action> clone() const override;

private:
    ScaleTo(float duration, float scaleX, float scaleY)
        : ActionInterval(duration), m_endX(scaleX), m_endY(scaleY) {}

    float m_startX = 1.0f;
    float m_startY = 1.0f;
    float m_endX;
    float m_endY;
};

}  // namespace engine
