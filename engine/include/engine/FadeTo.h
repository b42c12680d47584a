#pragma once

#include <cstdint>

#include "engine/ActionInterval.h"

namespace engine {

// Changes the target's own opacity from its value at start to `opacity` (0..255), rounding
// each step to the nearest value and ending exactly at `opacity`.
class FadeTo : public ActionInterval {
public:
    static RefPtr<FadeTo> create(float duration, std::uint8_t opacity);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    [[nodiscard]] RefPtr<Action> clone() const override;

    [[nodiscard]] std::uint8_t endOpacity() const { return m_end; }

protected:
    FadeTo(float duration, std::uint8_t opacity) : ActionInterval(duration), m_end(opacity) {}

private:
    std::uint8_t m_start = 255;
    std::uint8_t m_end;
};

}  // namespace engine
