/*
 * Brings a node's scale to absolute values, one per axis. The starting scale is captured in
 * startWithTarget, so one action can run again from wherever the node then is.
 */
#include "engine/ScaleTo.h"

#include "ActionSupport.h"
#include "engine/Node.h"

namespace engine {

RefPtr<ScaleTo> ScaleTo::create(float duration, float scale) {
    return create(duration, scale, scale);
}

RefPtr<ScaleTo> ScaleTo::create(float duration, float scaleX, float scaleY) {
    return RefPtr<ScaleTo>(new ScaleTo(duration, scaleX, scaleY));
}

void ScaleTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_startX = target->scaleX();
    m_startY = target->scaleY();
}

void ScaleTo::update(float t) {
    if (Node* node = target())
        node->setScale(action_support::lerp(m_startX, m_endX, t),
                       action_support::lerp(m_startY, m_endY, t));
}

// Copies the end values only; the start is read afresh when the clone starts.
RefPtr<Action> ScaleTo::clone() const {
    return create(duration(), m_endX, m_endY);
}

}  // namespace engine
