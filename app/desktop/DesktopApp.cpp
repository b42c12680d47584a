#include "DesktopApp.h"

#include <cstdlib>

#include "DemoScene.h"
#include "board/LevelSource.h"
#include "data/DataHandle.h"
#include "data/MusicHandle.h"
#include "scene/GamePlayScene.h"
#include "shell/GameRandom.h"
#include "engine/AudioEngine.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/RecordingAudio.h"
#include "engine/backend/SdlAudio.h"

namespace {

constexpr engine::Size kDesignSize{800, 1280};
constexpr double kFrameInterval = 1.0 / 60.0;

// The assets: $FRUIT_RESOURCES when set (an installed copy), else the source tree's.
std::string resourceRoot() {
    if (const char* root = std::getenv("FRUIT_RESOURCES"); root && *root) return root;
    return FRUIT_RESOURCES_DIR;
}

}  // namespace

bool DesktopApp::applicationDidFinishLaunching() {
    engine::Director& director = engine::Director::instance();
    director.setDesignResolution(kDesignSize, engine::ResolutionPolicy::ExactFit);
    engine::FileUtils& files = engine::FileUtils::instance();
    files.setResourceRoot(resourceRoot());
    files.setSearchPaths({"items", "active"});
    files.setWritablePath(m_options.dataDir.empty() ? defaultDataDir() : m_options.dataDir);
    director.setAnimationInterval(kFrameInterval);
    director.setDisplayStats(m_options.showFps);

    // Headless runs record sound calls instead of opening a device.
    if (m_options.headless) {
        engine::AudioEngine::instance().setBackend(std::make_unique<engine::RecordingAudio>());
    } else {
        engine::AudioEngine::instance().setBackend(engine::SdlAudio::open());
    }
    // The player's data is read (and on a first run created) before any scene.
    DataHandle* data = DataHandle::getInstance();
    if (!data->getCatalogueError().empty()) {
        engine::log::error("%s; the game cannot start", data->getCatalogueError().c_str());
        return false;
    }
    if (m_options.seed) GameRandom::setFixedSeed(*m_options.seed);
    if (m_options.demo) {
        director.runWithScene(createDemoScene());
        return true;
    }
    // The level asked for, else the highest level the player has opened.
    data->setLevelInd(m_options.level > 0 ? m_options.level : data->getMaxLevelId());
    // A level whose map cannot be played is refused before its scene is built. There is no
    // map screen to stay on yet, so the program ends.
    const std::string mapError = LevelSource::readMap(data->getLevelInd()).error;
    if (!mapError.empty()) {
        engine::log::error("level %d cannot be played: %s", data->getLevelInd(), mapError.c_str());
        return false;
    }
    director.runWithScene(GamePlayLayer::createScene());
    return true;
}

DesktopApp::~DesktopApp() {
    DataHandle::clean();
    MusicHandle::clean();
}

void DesktopApp::applicationDidEnterBackground() {
    engine::Director::instance().stopAnimation();
    engine::AudioEngine::instance().pauseMusic();
}

void DesktopApp::applicationWillEnterForeground() {
    engine::Director::instance().startAnimation();
    engine::AudioEngine::instance().resumeMusic();
}
