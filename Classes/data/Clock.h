#pragma once

#include <cstdint>

// The wall clock the game reads (the life timer). Production reads the real clock; tests and
// tools install a clock they move by hand. Engine thread only.
class Clock {
public:
    virtual ~Clock() = default;

    // Whole seconds since 1970-01-01 UTC.
    [[nodiscard]] virtual std::int64_t now() const = 0;

    // The installed clock, or the real clock when none is installed.
    [[nodiscard]] static const Clock& current();
    // Installs `clock` (not owned; it must outlive its installation); null restores the real
    // clock.
    static void install(const Clock* clock);
};
