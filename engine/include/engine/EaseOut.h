#pragma once

#include "engine/ActionEase.h"

namespace engine {

// Starts fast and slows down: progress t^(1/rate).
class EaseOut : public ActionEase {
public:
    // `action` must be non-null (asserted; null is returned otherwise); `rate` > 0.
    static RefPtr<EaseOut> create(RefPtr<ActionInterval> action, float rate);
    [[nodiscard]] float ease(float t) const override;
    [[nodiscard]] RefPtr<Action> clone() const override;

    [[nodiscard]] float rate() const { return m_rate; }

private:
    EaseOut(RefPtr<ActionInterval> action, float rate)
        : ActionEase(std::move(action)), m_rate(rate) {}

    float m_rate;
};

}  // namespace engine
