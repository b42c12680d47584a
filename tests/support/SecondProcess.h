#pragma once

#include <gtest/gtest.h>

#include "engine/InlineAsync.h"

// For a test that forks or re-executes the program (a death test): skips it where no second
// process may start (ENGINE_INLINE_ASYNC=1, set by scripts/cross: under the user-mode emulator
// a forked child never runs, and the re-executed ARM program cannot start without it).
#define SKIP_WITHOUT_SECOND_PROCESS() \
    if (engine::asyncRunsInline())    \
    GTEST_SKIP()                      \
        << "needs a second process of the program, and ENGINE_INLINE_ASYNC=1 says none starts here"
