/*
 * Wraps an interval action and bends its progress with an inverse power curve.
 */
#include "engine/EaseOut.h"

#include <cassert>
#include <cmath>

namespace engine {

RefPtr<EaseOut> EaseOut::create(RefPtr<ActionInterval> action, float rate) {
    assert(action && "EaseOut of a null action");
    assert(rate > 0.0f);
    if (!action) return nullptr;
    return RefPtr<EaseOut>(new EaseOut(std::move(action), rate));
}

float EaseOut::ease(float t) const {
    // Rate 2 takes the square root: 0.25 becomes 0.5, a fast start.
    return std::pow(t, 1.0f / m_rate);
}

RefPtr<Action> EaseOut::clone() const {
    return create(cloneInner(), m_rate);
}

}  // namespace engine
