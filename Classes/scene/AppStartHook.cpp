// The phone's start hook: the platform layer calls it once the native library is loaded and
// the view exists, and runs the frame loop on the returned application.
#include "engine/Log.h"
#include "scene/AppDelegate.h"

namespace {

// What the phone's log files the game's lines under.
constexpr const char* kLogTag = "fruit";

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
    engine::log::setPlatformTag(kLogTag);
    static PhoneApplication application;
    return &application;
}
