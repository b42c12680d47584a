/*
 * Restarts one inner action without end, driven by step with raw frame time rather than by a
 * progress value. Time gathers in m_elapsed; whole passes are finished and taken off it, and what
 * is left sets the progress of the current pass. A null target after a call into the inner action
 * means this action was stopped, so each such path returns at once.
 */
#include "engine/RepeatForever.h"

#include <algorithm>
#include <cassert>

#include "ActionSupport.h"

namespace engine {

using action_support::reached;

RefPtr<RepeatForever> RepeatForever::create(RefPtr<FiniteTimeAction> action) {
    assert(action && "RepeatForever of a null action");
    if (!action) return nullptr;
    return RefPtr<RepeatForever>(new RepeatForever(std::move(action)));
}

void RepeatForever::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    m_elapsed = 0.0;
    m_innerRunning = false;
    startPass();
}

void RepeatForever::stop() {
    if (m_innerRunning) {
        m_innerRunning = false;
        m_action->stop();
    }
    Action::stop();
}

bool RepeatForever::startPass() {
    m_innerRunning = true;
    m_action->startWithTarget(target());
    return target() != nullptr;
}

bool RepeatForever::finishPass() {
    m_action->update(1.0f);
    if (!target()) return false;  // the pass stopped this action
    m_innerRunning = false;
    m_action->stop();
    return target() != nullptr;
}

void RepeatForever::step(float dt) {
    if (!target()) return;
    if (!m_innerRunning && !startPass()) return;
    m_elapsed += std::max(0.0f, dt);
    const double length = m_action->duration();
    // An action without length gets one pass per step; the loop below would never run out of
    // passes.
    if (length <= 0.0) {
        m_elapsed = 0.0;
        if (finishPass()) startPass();
        return;
    }
    // With a length of 1 s, 2.5 s elapsed finishes two passes and leaves about 0.5 for the third.
    while (reached(m_elapsed, length)) {
        if (!finishPass()) return;
        m_elapsed = action_support::sinceMark(m_elapsed, length);
        if (!startPass()) return;
    }
    m_action->update(action_support::clamp01(m_elapsed / length));
}

RefPtr<Action> RepeatForever::clone() const {
    return create(action_support::cloneAs<FiniteTimeAction>(*m_action));
}

}  // namespace engine
