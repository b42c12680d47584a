#include "engine/MoveBy.h"

#include "ActionSupport.h"
#include "engine/Node.h"

namespace engine {

RefPtr<MoveBy> MoveBy::create(float duration, Vec2 delta) {
    return RefPtr<MoveBy>(new MoveBy(duration, delta));
}

void MoveBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_start = target->position();
    m_end = m_start + m_delta;
}

void MoveBy::update(float t) {
    if (Node* node = target()) node->setPosition(action_support::lerp(m_start, m_end, t));
}

RefPtr<Action> MoveBy::clone() const {
    return create(duration(), m_delta);
}

}  // namespace engine
