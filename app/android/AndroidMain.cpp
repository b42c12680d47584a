// The phone's program: SDL's Android activity (org.libsdl.app.SDLActivity) loads libgame.so
// and calls SDL_main on its game thread, which becomes the engine thread. It opens the view
// and the audio, makes the application through the start hook (whose start-up opens the
// package's assets and the app's own folder) and runs the frame loop until the activity ends.
// Replies the Java side queued (AndroidNDKHelper.deliverOnEngineThread) are delivered once a
// frame, on this thread, as the bridge's thread rule asks.
#include <cstdlib>
#include <memory>

#include "bridge/NDKHelper.h"
#include "engine/Application.h"
#include "engine/AudioEngine.h"
#include "engine/Director.h"
#include "engine/FrameLoop.h"
#include "engine/JniHelper.h"
#include "engine/Log.h"
#include "engine/backend/SdlAudio.h"
#include "engine/backend/SdlBackend.h"
#include "engine/backend/SdlCodecs.h"
#include "scene/AppDelegate.h"

extern "C" engine::Application* fruit_create_application();

namespace {

void deliverQueuedReplies() {
    engine::JniMethodInfo method;
    if (!engine::JniHelper::getStaticMethodInfo(method, NDKHelper::kJavaClass, "deliverQueued",
                                                "()V"))
        return;
    method.env->CallStaticVoidMethod(method.classId, method.methodId);
    engine::JniHelper::clearException(method.env);
    method.env->DeleteLocalRef(method.classId);
}

// What the phone's log files the game's lines under.
constexpr const char* kLogTag = "fruit";

}  // namespace

extern "C" __attribute__((visibility("default"))) int SDL_main(int /*argc*/, char* /*argv*/[]) {
    engine::log::setPlatformTag(kLogTag);
    // Named, so that the backend does not ask for the desktop's drivers (X11, Wayland).
    setenv("SDL_VIDEODRIVER", "android", 0);
    engine::installSdlCodecs();
    // On Android the window is the activity's whole surface, whatever size is asked for.
    engine::SdlBackend::Options view;
    view.title = AppDelegate::kViewTitle;
    const AppDelegate::SurfaceAttributes surface = AppDelegate::surfaceAttributes();
    view.surface = {surface.red,   surface.green, surface.blue,
                    surface.alpha, surface.depth, surface.stencil};
    std::unique_ptr<engine::SdlBackend> backend = engine::SdlBackend::create(view);
    if (!backend) return 1;

    engine::AudioEngine::instance().setBackend(engine::SdlAudio::open());

    engine::Scheduler& scheduler = engine::Director::instance().scheduler();
    static const int repliesTarget = 0;  // the scheduler's key for this update
    scheduler.scheduleUpdate(&repliesTarget, [](float) { deliverQueuedReplies(); });
    engine::Application* application = fruit_create_application();
    const int status = engine::runFrameLoop(engine::Director::instance(), *application, *backend, {});
    scheduler.unscheduleUpdate(&repliesTarget);
    return status;
}
