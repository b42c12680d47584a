/*
 * Wraps an interval action and bends its progress with a power curve.
 */
#include "engine/EaseIn.h"

#include <cassert>
#include <cmath>

namespace engine {

RefPtr<EaseIn> EaseIn::create(RefPtr<ActionInterval> action, float rate) {
    assert(action && "EaseIn of a null action");
    assert(rate > 0.0f);
    if (!action) return nullptr;
    return RefPtr<EaseIn>(new EaseIn(std::move(action), rate));
}

float EaseIn::ease(float t) const {
    // Rate 2 turns 0.5 into 0.25, a slow start.
    return std::pow(t, m_rate);
}

RefPtr<Action> EaseIn::clone() const {
    return create(cloneInner(), m_rate);
}

}  // namespace engine
