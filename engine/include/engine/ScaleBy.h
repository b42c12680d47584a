#pragma once

#include "engine/ActionInterval.h"

namespace engine {

// Multiplies the target's scale at start by (factorX, factorY) over the duration, ending
// exactly at the products.
class ScaleBy : public ActionInterval {
public:
    static RefPtr<ScaleBy> create(float duration, float factor);
    static RefPtr<ScaleBy> create(float duration, float factorX, float factorY);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    [[nodiscard]] RefPtr<Action> clone() const override;

private:
    ScaleBy(float duration, float factorX, float factorY)
        : ActionInterval(duration), m_factorX(factorX), m_factorY(factorY) {}

    float m_factorX;
    float m_factorY;
    float m_startX = 1.0f;
    float m_startY = 1.0f;
};

}  // namespace engine
