#include "DesktopApp.h"

#include <cstdlib>

#include "DemoScene.h"
#include "board/LevelSource.h"
#include "data/DataHandle.h"
#include "engine/AudioEngine.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/RecordingAudio.h"
#include "engine/backend/SdlAudio.h"
#include "scene/GamePlayScene.h"
#include "shell/GameRandom.h"

namespace {

// The assets: $FRUIT_RESOURCES when set (an installed copy, a folder or a .zip archive), else
// the source tree's.
std::string resourceRoot() {
    if (const char* root = std::getenv("FRUIT_RESOURCES"); root && *root) return root;
    return FRUIT_RESOURCES_DIR;
}

}  // namespace

bool DesktopApp::applicationDidFinishLaunching() {
    // A damaged archive named by FRUIT_RESOURCES is refused here, its one line logged.
    if (!openFiles(resourceRoot(), m_options.dataDir)) return false;
    // Headless runs record sound calls instead of opening a device.
    if (m_options.headless) {
        engine::AudioEngine::instance().setBackend(std::make_unique<engine::RecordingAudio>());
    } else {
        engine::AudioEngine::instance().setBackend(engine::SdlAudio::open());
    }
    if (m_options.seed) GameRandom::setFixedSeed(*m_options.seed);
    // A level asked for on the command line whose map cannot be played is refused before any
    // scene is built (a designer sees why at once).
    if (m_options.level > 0 && !m_options.demo) {
        if (const std::string refusal = LevelSource::refusal(m_options.level); !refusal.empty()) {
            engine::log::error("%s", refusal.c_str());
            return false;
        }
    }
    if (!AppDelegate::applicationDidFinishLaunching()) return false;
    engine::Director::instance().setDisplayStats(m_options.showFps);
    return true;
}

engine::RefPtr<engine::Scene> DesktopApp::firstScene() {
    if (m_options.demo) return createDemoScene();
    if (m_options.level <= 0) return AppDelegate::firstScene();
    // A designer's shortcut: the level's play scene at once, with the booster its start
    // dialog would grant.
    DataHandle* data = DataHandle::getInstance();
    data->setLevelInd(m_options.level);
    data->unlockToolToUse();
    return GamePlayLayer::createScene();
}
