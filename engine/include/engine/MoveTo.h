#pragma once

#include "engine/ActionInterval.h"
#include "engine/Geometry.h"

namespace engine {

// Moves the target in a straight line from where it is at start to `position` (parent
// space), ending exactly there. It sets the position every step, so it overrides other
// changes of the position made meanwhile. Run by the action manager itself (not inside a
// composite), a move steps inline, without a call.
class MoveTo : public ActionInterval {
public:
    static RefPtr<MoveTo> create(float duration, Vec2 position);
    void startWithTarget(Node* target) override;
    void update(float t) final;
    [[nodiscard]] RefPtr<Action> clone() const override;
    // What stepAndCheck(dt) does, without a virtual call: the action manager's inline step of
    // a move it runs. Returns whether the move has finished. Defined in the engine's sources
    // (the action helpers), so only the engine calls it.
    inline bool stepInline(float dt);

protected:
    MoveTo(float duration, Vec2 position)
        : ActionInterval(duration, Stepping::Move), m_end(position) {}

    Vec2 m_start;
    Vec2 m_end;
};

}  // namespace engine
