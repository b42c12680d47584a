/*
 * Reads the system clock as whole seconds since its epoch, dropping fractions.
 */
#include "data/SystemClock.h"

#include <chrono>

std::int64_t SystemClock::now() const {
    using namespace std::chrono;
    return duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
}
