#pragma once

#include "engine/ActionInterval.h"
#include "engine/BezierConfig.h"

namespace engine {

// Moves the target along a cubic Bézier curve from its position at start through the given
// control points to `config.end`, all in the parent's space; ends exactly at config.end.
class BezierTo : public ActionInterval {
public:
    static RefPtr<BezierTo> create(float duration, const BezierConfig& config);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    [[nodiscard]] RefPtr<Action> clone() const override;

private:
    BezierTo(float duration, const BezierConfig& config)
        : ActionInterval(duration), m_config(config) {}

    BezierConfig m_config;
    Vec2 m_start;
};

}  // namespace engine
