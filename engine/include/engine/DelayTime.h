#pragma once

#include "engine/ActionInterval.h"

namespace engine {

// Waits; changes nothing. Used between the parts of a sequence.
class DelayTime : public ActionInterval {
public:
    static RefPtr<DelayTime> create(float seconds);
    [[nodiscard]] RefPtr<Action> clone() const override;

private:
    explicit DelayTime(float seconds) : ActionInterval(seconds) {}
};

}  // namespace engine
