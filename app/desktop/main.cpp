// The desktop program: the game in a window, offscreen for screenshots, or headless.
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "CommandLine.h"
#include "DesktopApp.h"
#include "DesktopPlatform.h"
#include "engine/Director.h"
#include "engine/FrameLoop.h"
#include "engine/ImageCodec.h"
#include "engine/Log.h"
#include "engine/backend/HeadlessBackend.h"
#include "engine/backend/SdlBackend.h"
#include "engine/backend/SdlCodecs.h"

namespace {

std::unique_ptr<engine::Backend> makeBackend(const CommandLine& options) {
    if (options.headless && options.screenshot.empty()) return std::make_unique<engine::HeadlessBackend>();
    engine::SdlBackend::Options sdl;
    sdl.title = "Fruit";
    sdl.width = options.width;
    sdl.height = options.height;
    sdl.offscreen = options.headless;
    sdl.fixedStep = options.headless;
    return engine::SdlBackend::create(sdl);
}

}  // namespace

int main(int argc, char** argv) {
    CommandLineResult parsed = parseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
    if (!parsed.error.empty()) {
        std::fprintf(stderr, "fruit: %s\n%s", parsed.error.c_str(), commandLineHelp());
        return 2;
    }
    const CommandLine& options = parsed.options;
    if (options.help) {
        std::fputs(commandLineHelp(), stdout);
        return 0;
    }

    engine::installSdlCodecs();
    std::unique_ptr<engine::Backend> backend = makeBackend(options);
    if (!backend) return 1;

    DesktopApp app(options);
    DesktopPlatform platform({.refusePurchases = options.refusePurchases,
                              .socialProfilePath = options.socialProfile});
    engine::Director& director = engine::Director::instance();
    // Replies of the platform side arrive on the engine thread, once a frame.
    director.scheduler().scheduleUpdate(&platform, [&platform](float) { platform.pump(); });

    bool screenshotWritten = options.screenshot.empty();
    engine::FrameLoopOptions loop;
    loop.maxFrames = options.frames;
    loop.afterFrame = [&](std::uint64_t frame) {
        if (options.screenshot.empty() || frame + 1 != options.frames) return;
        director.requestCapture([&](const engine::Image& image) {
            screenshotWritten = engine::ImageCodec::installed()->writePng(image, options.screenshot);
            if (screenshotWritten) engine::log::info("screenshot written: %s", options.screenshot.c_str());
        });
    };
    if (options.frames == 1 && !options.screenshot.empty()) {
        director.requestCapture([&](const engine::Image& image) {
            screenshotWritten = engine::ImageCodec::installed()->writePng(image, options.screenshot);
        });
    }
    int status = engine::runFrameLoop(app, *backend, loop);
    director.scheduler().unscheduleUpdate(&platform);
    engine::Director::reset();
    if (status == 0 && !screenshotWritten) {
        engine::log::error("no screenshot was taken");
        status = 1;
    }
    return status;
}
