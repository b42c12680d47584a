#pragma once

#include <cstdint>
#include <vector>

#include "LevelFault.h"

// Best of N: the main bot plays each level until it wins once, up to kRuns times; a level
// no run wins is a fault. Runs go in rounds of growing size over the levels still unwon, so
// the easy levels cost one run and the workers stay busy.
class PlayCheck {
public:
    static constexpr int kRuns = 50;
    static constexpr std::uint32_t kSeed = 1;

    explicit PlayCheck(int workers) : m_workers(workers) {}

    // False when a bot worker failed (the faults are then incomplete).
    [[nodiscard]] bool run(const std::vector<int>& levels, LevelFaults& faults) const;

private:
    int m_workers;
};
