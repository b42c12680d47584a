#pragma once

#include <gtest/gtest.h>

#include "engine/InlineAsync.h"

// For a test that forks: skips it where no second process may start (FRUIT_INLINE_ASYNC=1,
// set by scripts/cross when a forked child never runs under the user-mode emulator).
#define SKIP_WITHOUT_SECOND_PROCESS()                                                         \
    if (engine::asyncRunsInline())                                                            \
    GTEST_SKIP() << "needs a second process, and FRUIT_INLINE_ASYNC=1 says none starts here " \
                    "(a forked child never runs under this emulator)"
