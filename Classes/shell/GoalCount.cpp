#include "shell/GoalCount.h"

#include <algorithm>

int GoalCount::countUnits(int count) {
    curCount += count;
    // The new count plus the batch once more: what the level has always measured the bonus by.
    const int twice = curCount + count;
    if (twice < taskCount) return 0;
    return std::min(twice - taskCount, count);
}
