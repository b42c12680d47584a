/*
 * Keeps one process-wide pointer that current() checks on each call, falling back to a SystemClock
 * built once.
 */
#include "data/Clock.h"

#include "data/SystemClock.h"

namespace {
const Clock* g_installed = nullptr;
}

const Clock& Clock::current() {
    static const SystemClock systemClock;
    return g_installed ? *g_installed : systemClock;
}

void Clock::install(const Clock* clock) { g_installed = clock; }
