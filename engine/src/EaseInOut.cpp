/*
 * Wraps an interval action so that, for rates above 1, progress is slow at both ends.
 */
#include "engine/EaseInOut.h"

#include <cassert>
#include <cmath>

namespace engine {

RefPtr<EaseInOut> EaseInOut::create(RefPtr<ActionInterval> action, float rate) {
    assert(action && "EaseInOut of a null action");
    assert(rate > 0.0f);
    if (!action) return nullptr;
    return RefPtr<EaseInOut>(new EaseInOut(std::move(action), rate));
}

float EaseInOut::ease(float t) const {
    // The halves meet at 0.5; rate 2 maps 0.25 to 0.125 and 0.75 to 0.875.
    if (t < 0.5f) return 0.5f * std::pow(2.0f * t, m_rate);
    return 1.0f - 0.5f * std::pow(2.0f - 2.0f * t, m_rate);
}

RefPtr<Action> EaseInOut::clone() const {
    return create(cloneInner(), m_rate);
}

}  // namespace engine
