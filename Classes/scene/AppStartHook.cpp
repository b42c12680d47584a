// The phone's start hook: the platform layer calls it once the native library is loaded and
// the view exists, and runs the frame loop on the returned application.
#include "scene/AppDelegate.h"

namespace {

// The game as the phone runs it: its files where AppDelegate::openFiles puts them on the phone
// (the package's assets, the application's own folder), then the start-up.
class PhoneApplication final : public AppDelegate {
public:
    bool applicationDidFinishLaunching() override {
        return openFiles({}, {}) && AppDelegate::applicationDidFinishLaunching();
    }
};

}  // namespace

extern "C" __attribute__((visibility("default"))) engine::Application* fruit_create_application() {
    static PhoneApplication application;
    return &application;
}
