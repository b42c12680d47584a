#pragma once

#include "data/Clock.h"

// A clock that moves only when told: for tests, replays and tools. Setting it back is allowed
// (it stands for a player changing the device's clock).
class ManualClock final : public Clock {
public:
    explicit ManualClock(std::int64_t start = 0) : m_now(start) {}

    [[nodiscard]] std::int64_t now() const override { return m_now; }
    void set(std::int64_t seconds) { m_now = seconds; }
    void advance(std::int64_t seconds) { m_now += seconds; }

private:
    std::int64_t m_now;
};
