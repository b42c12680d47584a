// A drawing program under the leak sanitizer: it draws a frame offscreen (so SDL loads the GL
// driver), loses one allocation of its own when asked ("leak"), and checks for leaks before
// the backend goes, as the desktop program does. The check must pass without the lost
// allocation and fail, naming it, with it: the driver's own memory is not taken for ours, and
// ours is still found.
#include <cstring>
#include <memory>

#include "engine/Director.h"
#include "engine/LeakCheck.h"
#include "engine/backend/SdlBackend.h"

namespace {

__attribute__((noinline)) void loseAnAllocationOfOurs() {
    volatile char* lost = new char[64];
    lost[0] = 1;
    lost = nullptr;
}

}  // namespace

int main(int argc, char** argv) {
    engine::SdlBackend::Options options;
    options.offscreen = true;
    std::unique_ptr<engine::SdlBackend> backend = engine::SdlBackend::create(options);
    if (!backend) return 2;
    engine::Director::instance().drawFrame(1.0f / 60.0f, backend->renderer());
    if (argc > 1 && std::strcmp(argv[1], "leak") == 0) loseAnAllocationOfOurs();
    engine::checkLeaksNow();
    return 0;
}
