#pragma once

#include "engine/ActionInterval.h"
#include "engine/BezierConfig.h"

namespace engine {

// Like BezierTo, but the control points and the end are offsets from the target's position
// at start; ends exactly at start + config.end.
class BezierBy : public ActionInterval {
public:
    static RefPtr<BezierBy> create(float duration, const BezierConfig& config);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    [[nodiscard]] RefPtr<Action> clone() const override;

private:
    BezierBy(float duration, const BezierConfig& config)
        : ActionInterval(duration), m_offsets(config) {}

    BezierConfig m_offsets;
    Vec2 m_start;
    BezierConfig m_absolute;  // the offsets added to m_start
};

}  // namespace engine
