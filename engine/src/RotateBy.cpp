/*
 * Turns a node by a relative angle. The rotation is read once at the start and updates interpolate
 * from that stored value, so rounding does not build up from frame to frame.
 */
#include "engine/RotateBy.h"

#include "ActionSupport.h"
#include "engine/Node.h"

namespace engine {

RefPtr<RotateBy> RotateBy::create(float duration, float degrees) {
    return RefPtr<RotateBy>(new RotateBy(duration, degrees));
}

void RotateBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_start = target->rotation();
}

void RotateBy::update(float t) {
    if (Node* node = target())
        node->setRotation(action_support::lerp(m_start, m_start + m_turn, t));
}

RefPtr<Action> RotateBy::clone() const {
    return create(duration(), m_turn);
}

}  // namespace engine
