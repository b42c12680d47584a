/*
 * Moves a node along a Bezier curve whose points are given relative to where the node stands when
 * the action starts.
 */
#include "engine/BezierBy.h"

#include "engine/Node.h"

namespace engine {

RefPtr<BezierBy> BezierBy::create(float duration, const BezierConfig& config) {
    return RefPtr<BezierBy>(new BezierBy(duration, config));
}

void BezierBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_start = target->position();
    // Fixed once per start, so update works from unchanging points and no error builds up between
    // frames.
    m_absolute = {m_start + m_offsets.control1, m_start + m_offsets.control2,
                  m_start + m_offsets.end};
}

void BezierBy::update(float t) {
    if (Node* node = target())
        node->setPosition(
            bezierPoint(m_start, m_absolute.control1, m_absolute.control2, m_absolute.end, t));
}

// Passes on the offsets, not the absolute points, so the copy takes its own start.
RefPtr<Action> BezierBy::clone() const {
    return create(duration(), m_offsets);
}

}  // namespace engine
