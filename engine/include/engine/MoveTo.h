#pragma once

#include "engine/ActionInterval.h"
#include "engine/Geometry.h"

namespace engine {

// Moves the target in a straight line from where it is at start to `position` (parent
// space), ending exactly there. It sets the position every step, so it overrides other
// changes of the position made meanwhile.
class MoveTo : public ActionInterval {
public:
    static RefPtr<MoveTo> create(float duration, Vec2 position);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    [[nodiscard]] RefPtr<Action> clone() const override;

private:
    MoveTo(float duration, Vec2 position) : ActionInterval(duration), m_end(position) {}

    Vec2 m_start;
    Vec2 m_end;
};

}  // namespace engine
