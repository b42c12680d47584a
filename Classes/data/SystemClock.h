#pragma once

#include "data/Clock.h"

// The real wall clock.
class SystemClock final : public Clock {
public:
    [[nodiscard]] std::int64_t now() const override;
};
