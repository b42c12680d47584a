#pragma once

#include "engine/ActionInterval.h"
#include "engine/Geometry.h"

namespace engine {

// Moves the target by `delta` from where it is at start, ending exactly at start + delta.
// Run again (or repeated), it moves on from wherever the target then is.
class MoveBy : public ActionInterval {
public:
    static RefPtr<MoveBy> create(float duration, Vec2 delta);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    [[nodiscard]] RefPtr<Action> clone() const override;

private:
    MoveBy(float duration, Vec2 delta) : ActionInterval(duration), m_delta(delta) {}

    Vec2 m_delta;
    Vec2 m_start;
    Vec2 m_end;
};

}  // namespace engine
