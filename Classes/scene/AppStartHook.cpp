// The phone's start hook: the platform layer calls it once the native library is loaded and
// the view exists, and runs the frame loop on the returned application.
#include "scene/AppDelegate.h"

extern "C" __attribute__((visibility("default"))) engine::Application* fruit_create_application() {
    static AppDelegate application;
    return &application;
}
