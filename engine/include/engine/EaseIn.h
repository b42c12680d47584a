#pragma once

#include "engine/ActionEase.h"

namespace engine {

// Starts slowly and speeds up: progress t^rate.
class EaseIn : public ActionEase {
public:
    // `action` must be non-null (asserted; null is returned otherwise); `rate` > 0.
    static RefPtr<EaseIn> create(RefPtr<ActionInterval> action, float rate);
    [[nodiscard]] float ease(float t) const override;
    [[nodiscard]] RefPtr<Action> clone() const override;

    [[nodiscard]] float rate() const { return m_rate; }

private:
    EaseIn(RefPtr<ActionInterval> action, float rate)
        : ActionEase(std::move(action)), m_rate(rate) {}

    float m_rate;
};

}  // namespace engine
