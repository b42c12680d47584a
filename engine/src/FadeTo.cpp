/*
 * Moves a node's opacity from its starting value to a fixed end value.
 */
#include "engine/FadeTo.h"

#include "ActionSupport.h"
#include "engine/Node.h"

namespace engine {

RefPtr<FadeTo> FadeTo::create(float duration, std::uint8_t opacity) {
    return RefPtr<FadeTo>(new FadeTo(duration, opacity));
}

void FadeTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // Read at the start rather than at creation, so the fade begins from the current opacity.
    m_start = target->opacity();
}

void FadeTo::update(float t) {
    if (Node* node = target()) node->setOpacity(action_support::lerpByte(m_start, m_end, t));
}

RefPtr<Action> FadeTo::clone() const {
    return create(duration(), m_end);
}

}  // namespace engine
