/*
 * Moves a node in a straight line to a fixed position; startWithTarget() reads the starting point,
 * so it has to run before update().
 */
#include "engine/MoveTo.h"

#include "ActionSupport.h"
#include "engine/Node.h"

namespace engine {

RefPtr<MoveTo> MoveTo::create(float duration, Vec2 position) {
    return RefPtr<MoveTo>(new MoveTo(duration, position));
}

void MoveTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_start = target->position();
}

void MoveTo::update(float t) {
    if (Node* node = target()) node->setPosition(action_support::lerp(m_start, m_end, t));
}

RefPtr<Action> MoveTo::clone() const {
    return create(duration(), m_end);
}

}  // namespace engine
