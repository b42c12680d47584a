/*
 * Moves a node along a Bezier curve whose control points and end are given as positions; just the
 * starting point is read from the node, when the action starts.
 */
#include "engine/BezierTo.h"

#include "engine/Node.h"

namespace engine {

RefPtr<BezierTo> BezierTo::create(float duration, const BezierConfig& config) {
    return RefPtr<BezierTo>(new BezierTo(duration, config));
}

void BezierTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_start = target->position();
}

void BezierTo::update(float t) {
    if (Node* node = target())
        node->setPosition(
            bezierPoint(m_start, m_config.control1, m_config.control2, m_config.end, t));
}

RefPtr<Action> BezierTo::clone() const {
    return create(duration(), m_config);
}

}  // namespace engine
