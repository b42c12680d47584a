/*
 * Runs a whole game in process and plays scripts against it. Setup and teardown go through
 * process-wide state: the director, the audio engine, the file paths, the user store and the
 * random seed. The constructor points these at this object's options and backends before it
 * launches the app, and the destructor detaches them again. In between, play() alternates the
 * script runner with single frames, and stepFrames() runs frames alone.
 */
#include "driver/ScriptedGame.h"

#include "bridge/NDKHelper.h"
#include "data/DataHandle.h"
#include "driver/GameScript.h"
#include "driver/GameState.h"
#include "driver/ScriptRunner.h"
#include "engine/AudioEngine.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/RecordingAudio.h"
#include "engine/UserDefault.h"
#include "engine/backend/HeadlessBackend.h"
#include "engine/backend/SdlBackend.h"
#include "engine/backend/SdlCodecs.h"
#include "scene/GamePlayScene.h"
#include "shell/GameRandom.h"

namespace {

// Starts at the loading scene, or at a level's play scene with the booster its start dialog
// would grant.
class ScriptedApp final : public AppDelegate {
public:
    explicit ScriptedApp(int level) : m_level(level) {}

protected:
    engine::RefPtr<engine::Scene> firstScene() override {
        if (m_level <= 0) return AppDelegate::firstScene();
        // createScene() takes no level argument, so the level goes into the shared player data
        // first.
        DataHandle* data = DataHandle::getInstance();
        data->setLevelInd(m_level);
        data->unlockToolToUse();
        return GamePlayLayer::createScene();
    }

private:
    int m_level;
};

std::unique_ptr<engine::Backend> makeBackend(bool drawn) {
    if (!drawn) return std::make_unique<engine::HeadlessBackend>();
    engine::SdlBackend::Options sdl;
    sdl.title = AppDelegate::kViewTitle;
    sdl.offscreen = true;
    sdl.fixedStep = true;
    return engine::SdlBackend::create(sdl);
}

}  // namespace

ScriptedGame::ScriptedGame(Options options) : m_options(std::move(options)) {
    engine::Director::reset();
    engine::installSdlCodecs();
    engine::FileUtils& files = engine::FileUtils::instance();
    files.setResourceRoot(m_options.resourceRoot);
    files.setWritablePath(m_options.dataDir);
    auto audio = std::make_unique<engine::RecordingAudio>();
    // The bare pointer is taken before the move below hands the recorder over to the audio engine;
    // audio() returns it from then on.
    m_audio = audio.get();
    engine::AudioEngine::instance().setBackend(std::move(audio));
    // Fixed before the launch, so that draws made while the app starts come from the seeded
    // sequence too.
    GameRandom::setFixedSeed(m_options.seed);
    m_backend = makeBackend(m_options.drawn);
    // Installed before the app launches, so messages sent during the launch are kept as well.
    m_sent = std::make_unique<SentMessages>();
    engine::Director::instance().setBackend(m_backend.get());
    m_app = std::make_unique<ScriptedApp>(m_options.level);
    m_app->applicationDidFinishLaunching();
}

ScriptedGame::~ScriptedGame() {
    engine::Director::reset();
    m_app.reset();  // releases the purchase ledger, the player data and the sound keeper
    // The director holds only a bare pointer, and m_backend is destroyed as a member after this
    // body ends, so the pointer is cleared here.
    engine::Director::instance().setBackend(nullptr);
    m_sent.reset();
    engine::AudioEngine::instance().setBackend(nullptr);
    engine::UserDefault::reset();
    GameRandom::setFixedSeed(std::nullopt);
}

// Advances by the nominal interval, not by measured time: at an interval of 1/60 s, 60 frames are
// one second of game time however fast the machine runs.
void ScriptedGame::frame() {
    engine::Director& director = engine::Director::instance();
    director.drawFrame(static_cast<float>(director.animationInterval()), m_backend->renderer());
}

void ScriptedGame::stepFrames(int frames) {
    for (int i = 0; i < frames; ++i) frame();
}

int ScriptedGame::play(std::string_view script) {
    // `events` stays null, so input goes to the event dispatcher even when the backend draws.
    // `endDirector` is false so that the same game can go on to play another script.
    ScriptRunner runner(GameScript::parse(script), ScriptRunner::Context{
                                                       .input = &engine::Director::instance().eventDispatcher(),
                                                       .application = m_app.get(),
                                                       .sent = m_sent.get(),
                                                       .seed = m_options.seed,
                                                       .scriptName = "script",
                                                       .endDirector = false,
                                                   });
    for (;;) {
        runner.beforeFrame();
        // Tested between beforeFrame() and frame(), so no further frame runs once the runner is
        // done.
        if (runner.isDone()) break;
        frame();
    }
    m_failure = runner.failure();
    // The runner's status is passed on as it is, so a refused `level` step gives kLevelRefused
    // here.
    return runner.status();
}

std::string ScriptedGame::state() const { return gameStateJson(m_sent->all(), m_options.seed); }

void ScriptedGame::deliver(std::string_view json) { NDKHelper::CPPNativeCallHandler(json); }
