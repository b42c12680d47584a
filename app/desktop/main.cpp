// The desktop program: the game in a window, offscreen for screenshots, or headless.
#include <cstdio>
#include <ctime>
#include <fstream>
#include <sstream>
#include <memory>
#include <string>
#include <vector>

#include "CommandLine.h"
#include "DesktopApp.h"
#include "DesktopPlatform.h"
#include "InputRecorder.h"
#include "InputReplayer.h"
#include "driver/GameScript.h"
#include "driver/GameState.h"
#include "driver/ScriptRunner.h"
#include "driver/SentMessages.h"
#include "engine/Director.h"
#include "engine/FrameLoop.h"
#include "engine/ImageCodec.h"
#include "engine/LeakCheck.h"
#include "engine/Log.h"
#include "engine/backend/HeadlessBackend.h"
#include "engine/backend/SdlBackend.h"
#include "engine/backend/SdlEventInput.h"
#include "engine/backend/SdlCodecs.h"

namespace {

constexpr int kUnreadableScript = 2;
// The desktop store's purchases left pending, kept beside the player's data.
constexpr const char* kPendingPurchasesFile = "DesktopStore.pending";

// A script is drawn (offscreen when headless) when it takes shots or needs SDL's events.
bool drawsScript(const std::vector<ScriptStep>& steps) {
    for (const ScriptStep& step : steps) {
        if (step.kind == ScriptStep::Kind::Shot || GameScript::needsSdlEvents(step)) return true;
    }
    return false;
}

// Headless runs draw (offscreen) only when a picture is asked for.
std::unique_ptr<engine::Backend> makeBackend(const CommandLine& options, bool drawn) {
    if (options.headless && !drawn) return std::make_unique<engine::HeadlessBackend>();
    engine::SdlBackend::Options sdl;
    sdl.title = AppDelegate::kViewTitle;
    // Title and surface come from statics of AppDelegate because the backend is made before the
    // app object exists.
    const AppDelegate::SurfaceAttributes surface = AppDelegate::surfaceAttributes();
    sdl.surface = {surface.red, surface.green, surface.blue, surface.alpha, surface.depth, surface.stencil};
    sdl.width = options.width;
    sdl.height = options.height;
    // Reached in a headless run only when a picture is wanted: the same SDL drawing, but offscreen
    // and with a fixed step.
    sdl.offscreen = options.headless;
    sdl.fixedStep = options.headless;
    return engine::SdlBackend::create(sdl);
}

// A replay decides the level, the seed and the length of the run.
bool applyReplay(CommandLine& options, std::unique_ptr<Replay>& replay) {
    // Without a replay the options stay as the command line gave them, and that counts as success.
    if (options.replay.empty()) return true;
    ReplayReadResult read = Replay::read(options.replay);
    if (!read.replay) {
        std::fprintf(stderr, "fruit: %s\n", read.error.c_str());
        return false;
    }
    replay = std::make_unique<Replay>(std::move(*read.replay));
    options.level = replay->level;
    options.seed = replay->seed;
    // The replay's length is the upper limit, and 0 means all of it. With 600 recorded frames, a
    // request of 0 or 900 becomes 600, while 200 stays 200 and plays only the beginning.
    if (options.frames == 0 || options.frames > replay->frames.size()) options.frames = replay->frames.size();
    return true;
}

// Gives nullopt when the file cannot be opened, which main reports as an error. An empty file does
// open, so its empty text still goes to the parser.
std::optional<std::vector<ScriptStep>> readScript(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad()) return std::nullopt;
    return GameScript::parse(text.str());
}

}  // namespace

int main(int argc, char** argv) {
    CommandLineResult parsed = parseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
    if (!parsed.error.empty()) {
        std::fprintf(stderr, "fruit: %s\n", parsed.error.c_str());
        return 2;
    }
    CommandLine options = parsed.options;
    if (options.help) {
        std::fputs(commandLineHelp().c_str(), stdout);
        return 0;
    }
    std::unique_ptr<Replay> replay;
    if (!applyReplay(options, replay)) return 2;
    // A recording must be repeatable: it fixes a seed when none was given.
    if (!options.record.empty() && !options.seed) options.seed = static_cast<std::uint32_t>(std::time(nullptr));

    std::vector<ScriptStep> script;
    if (!options.script.empty()) {
        std::optional<std::vector<ScriptStep>> read = readScript(options.script);
        if (!read) {
            std::fprintf(stderr, "fruit: the script %s cannot be read\n", options.script.c_str());
            return kUnreadableScript;
        }
        script = std::move(*read);
    }

    engine::installSdlCodecs();
    std::unique_ptr<engine::Backend> backend = makeBackend(options, !options.screenshot.empty() || drawsScript(script));
    if (!backend) return 1;
    // Drawn runs: scripts put their input on SDL's queue, so SDL's event path is what they play.
    std::unique_ptr<engine::SdlEventInput> sdlInput;
    if (auto* sdl = dynamic_cast<engine::SdlBackend*>(backend.get())) sdlInput = std::make_unique<engine::SdlEventInput>(*sdl);

    DesktopApp app(options);
    DesktopPlatform platform({.refusePurchases = options.refusePurchases,
                              .socialProfilePath = options.socialProfile,
                              .pendingPurchasesFile = kPendingPurchasesFile,
                              .holdPurchases = options.pendingPurchases});
    // After the platform stand-in: every message is kept for the state, then answered.
    SentMessages sent;
    engine::Director& director = engine::Director::instance();
    // Replies of the platform side arrive on the engine thread, once a frame.
    director.scheduler().scheduleUpdate(&platform, [&platform](float) { platform.pump(); });

    std::unique_ptr<InputRecorder> recorder;
    std::unique_ptr<InputReplayer> replayer;
    if (!options.record.empty()) {
        recorder = std::make_unique<InputRecorder>(director.eventDispatcher(), options.record, options.level,
                                                   *options.seed);
        if (!recorder->isOpen()) return 1;
    }
    if (replay) replayer = std::make_unique<InputReplayer>(director.eventDispatcher(), std::move(*replay));
    // A recorded play must meet the same scenes on the same frames when it is played back.
    director.setWaitForLoads(recorder || replayer);
    std::unique_ptr<ScriptRunner> runner;
    if (!options.script.empty()) {
        engine::InputSink* input = recorder ? static_cast<engine::InputSink*>(recorder.get()) : &director.eventDispatcher();
        runner = std::make_unique<ScriptRunner>(std::move(script), ScriptRunner::Context{
                                                                       .input = input,
                                                                       .events = sdlInput.get(),
                                                                       .application = &app,
                                                                       .sent = &sent,
                                                                       .seed = options.seed.value_or(0),
                                                                       .scriptName = options.script,
                                                                   });
    }

    bool screenshotWritten = options.screenshot.empty();
    engine::FrameLoopOptions loop;
    loop.maxFrames = options.frames;
    loop.beforeFrame = [&](std::uint64_t frame) {
        if (recorder) recorder->beginFrame(frame);
        if (replayer) replayer->beginFrame(frame);
        if (runner) runner->beforeFrame();
        if (options.screenshot.empty() || frame != options.frames) return;
        director.requestCapture([&](const engine::Image& image) {
            screenshotWritten = engine::ImageCodec::installed()->writePng(image, options.screenshot);
            if (screenshotWritten) engine::log::info("screenshot written: %s", options.screenshot.c_str());
        });
    };
    if (recorder) {
        loop.input = recorder.get();
        loop.frameTime = [&](std::uint64_t frame, float dt) { return recorder->frameTime(frame, dt); };
    }
    if (replayer) {
        loop.input = replayer.get();
        loop.frameTime = [&](std::uint64_t frame, float dt) { return replayer->frameTime(frame, dt); };
    }
    int status = engine::runFrameLoop(engine::Director::instance(), app, *backend, loop);
    if (status == 0 && runner && runner->status() != 0) status = runner->status();
    if (!options.dumpState.empty() && !writeGameState(options.dumpState, sent.all(), options.seed.value_or(0)) &&
        status == 0)
        status = 1;
    director.scheduler().unscheduleUpdate(&platform);
    engine::Director::reset();
    if (status == 0 && !screenshotWritten) {
        engine::log::error("no screenshot was taken");
        status = 1;
    }
    engine::checkLeaksNow();  // before the backend goes and SDL unloads the GL driver
    return status;
}
