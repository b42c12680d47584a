/*
 * Runs LeakSanitizer's check at the moment of the call; does nothing in builds without that
 * sanitizer.
 */
#include "engine/LeakCheck.h"

#if defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(leak_sanitizer)
#define ENGINE_LEAK_SANITIZER 1
#include <sanitizer/lsan_interface.h>
#endif
#endif

namespace engine {

void checkLeaksNow() {
#ifdef ENGINE_LEAK_SANITIZER
    __lsan_do_leak_check();
#endif
}

}  // namespace engine
