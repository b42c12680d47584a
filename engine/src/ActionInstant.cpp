#include "engine/ActionInstant.h"

namespace engine {

void ActionInstant::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    m_done = false;
}

void ActionInstant::step(float) {
    if (m_done) return;
    m_done = true;  // first: a callback that steps this action again must not rerun it
    update(1.0f);
}

}  // namespace engine
