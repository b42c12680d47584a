/*
 * Turns a node to an absolute angle the short way round, by choosing a start value equivalent to
 * its current rotation.
 */
#include "engine/RotateTo.h"

#include <cmath>

#include "ActionSupport.h"
#include "engine/Node.h"

namespace engine {

namespace {
constexpr float kFullTurn = 360.0f;
}

RefPtr<RotateTo> RotateTo::create(float duration, float degrees) {
    return RefPtr<RotateTo>(new RotateTo(duration, degrees));
}

void RotateTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // The turn, brought into -180..180.
    const float turn = std::remainder(m_end - target->rotation(), kFullTurn);
    // From 350 to 10 the remainder of -340 is 20, so the interpolation runs from -10 to 10.
    m_start = m_end - turn;
}

void RotateTo::update(float t) {
    if (Node* node = target()) node->setRotation(action_support::lerp(m_start, m_end, t));
}

RefPtr<Action> RotateTo::clone() const {
    return create(duration(), m_end);
}

}  // namespace engine
