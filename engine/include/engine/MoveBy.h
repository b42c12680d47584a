#pragma once

#include "engine/Geometry.h"
#include "engine/MoveTo.h"

namespace engine {

// Moves the target by `delta` from where it is at start, ending exactly at start + delta:
// a move to the point fixed at start. Run again (or repeated), it moves on from wherever
// the target then is.
class MoveBy : public MoveTo {
public:
    static RefPtr<MoveBy> create(float duration, Vec2 delta);
    void startWithTarget(Node* target) override;
    [[nodiscard]] RefPtr<Action> clone() const override;

private:
    MoveBy(float duration, Vec2 delta) : MoveTo(duration, {}), m_delta(delta) {}

    Vec2 m_delta;
};

}  // namespace engine
