#pragma once

// The lab's exit statuses: a command that ran and found or hit a fault, and one given
// arguments it cannot use.
inline constexpr int kFailure = 1;
inline constexpr int kUsageError = 2;
