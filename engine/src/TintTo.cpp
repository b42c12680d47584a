/*
 * Moves a node's colour from the one it has at the start to m_end. startWithTarget() reads the
 * start colour, so it must run before update().
 */
#include "engine/TintTo.h"

#include "ActionSupport.h"
#include "engine/Node.h"

namespace engine {

RefPtr<TintTo> TintTo::create(float duration, Color3B color) {
    return RefPtr<TintTo>(new TintTo(duration, color));
}

void TintTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_start = target->color();
}

void TintTo::update(float t) {
    if (Node* node = target()) node->setColor(action_support::lerp(m_start, m_end, t));
}

RefPtr<Action> TintTo::clone() const {
    return create(duration(), m_end);
}

}  // namespace engine
