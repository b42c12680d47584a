#pragma once

namespace engine {

// True when work that would go to another thread or process runs on the calling thread
// instead: ENGINE_INLINE_ASYNC=1 in the environment, read once. For places where threads
// cannot start (the user-mode ARM emulator of the cross tests, scripts/cross); results and
// the order in which the engine thread sees them stay the same, only the speed changes.
[[nodiscard]] bool asyncRunsInline();

}  // namespace engine
