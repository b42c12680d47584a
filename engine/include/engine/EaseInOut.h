#pragma once

#include "engine/ActionEase.h"

namespace engine {

// Slow at both ends: the first half eased in, the second eased out, at the same rate.
class EaseInOut : public ActionEase {
public:
    // `action` must be non-null (asserted; null is returned otherwise); `rate` > 0.
    static RefPtr<EaseInOut> create(RefPtr<ActionInterval> action, float rate);
    [[nodiscard]] float ease(float t) const override;
    [[nodiscard]] RefPtr<Action> clone() const override;

    [[nodiscard]] float rate() const { return m_rate; }

private:
    EaseInOut(RefPtr<ActionInterval> action, float rate)
        : ActionEase(std::move(action)), m_rate(rate) {}

    float m_rate;
};

}  // namespace engine
