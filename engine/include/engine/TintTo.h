#pragma once

#include "engine/ActionInterval.h"
#include "engine/Color.h"

namespace engine {

// Changes the target's own colour from its value at start to `color`, channel by channel,
// rounding each step and ending exactly at `color`.
class TintTo : public ActionInterval {
public:
    static RefPtr<TintTo> create(float duration, Color3B color);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    [[nodiscard]] RefPtr<Action> clone() const override;

private:
    TintTo(float duration, Color3B color) : ActionInterval(duration), m_end(color) {}

    Color3B m_start;
    Color3B m_end;
};

}  // namespace engine
