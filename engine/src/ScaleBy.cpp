/*
 * Multiplies a node's scale by a factor per axis. The scale found at the start is the base for the
 * updates, so the factors apply once over the whole duration, not once per frame.
 */
#include "engine/ScaleBy.h"

#include "ActionSupport.h"
#include "engine/Node.h"

namespace engine {

RefPtr<ScaleBy> ScaleBy::create(float duration, float factor) {
    return create(duration, factor, factor);
}

RefPtr<ScaleBy> ScaleBy::create(float duration, float factorX, float factorY) {
    return RefPtr<ScaleBy>(new ScaleBy(duration, factorX, factorY));
}

void ScaleBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // A node at scale 2 with factor 3 heads for 6.
    m_startX = target->scaleX();
    m_startY = target->scaleY();
}

void ScaleBy::update(float t) {
    if (Node* node = target())
        node->setScale(action_support::lerp(m_startX, m_startX * m_factorX, t),
                       action_support::lerp(m_startY, m_startY * m_factorY, t));
}

RefPtr<Action> ScaleBy::clone() const {
    return create(duration(), m_factorX, m_factorY);
}

}  // namespace engine
