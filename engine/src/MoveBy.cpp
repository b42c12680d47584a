/*
 * Moves a node by an offset: the end point is worked out from the position MoveTo records at
 * start.
 */
#include "engine/MoveBy.h"

namespace engine {

RefPtr<MoveBy> MoveBy::create(float duration, Vec2 delta) {
    return RefPtr<MoveBy>(new MoveBy(duration, delta));
}

void MoveBy::startWithTarget(Node* target) {
    MoveTo::startWithTarget(target);
    m_end = m_start + m_delta;
}

RefPtr<Action> MoveBy::clone() const {
    return create(duration(), m_delta);
}

}  // namespace engine
