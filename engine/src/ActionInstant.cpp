#include "engine/ActionInstant.h"

namespace engine {

void ActionInstant::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    m_stepped = false;
}

void ActionInstant::step(float) {
    if (m_stepped) return;
    m_stepped = true;  // first: a callback that steps this action again must not rerun it
    update(1.0f);
}

}  // namespace engine
