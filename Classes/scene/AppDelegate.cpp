#include "scene/AppDelegate.h"

#include "data/DataHandle.h"
#include "data/MusicHandle.h"
#include "engine/AudioEngine.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "scene/GameLoading.h"
#include "scene/NewComerHelp.h"

AppDelegate::~AppDelegate() {
    DataHandle::clean();
    MusicHandle::clean();
}

bool AppDelegate::applicationDidFinishLaunching() {
    // The view is the backend the program runs on: a window titled kViewTitle on the desktop,
    // the platform's own view on the phone.
    engine::Director& director = engine::Director::instance();
    director.setDesignResolution({kDesignWidth, kDesignHeight}, engine::ResolutionPolicy::ExactFit);
    engine::FileUtils::instance().setSearchPaths({"items", "active"});
    // The catalogue is the one content the game cannot run without: refuse to start (the
    // frame loop then ends with status 1) rather than play levels without rules.
    if (const std::string error = DataHandle::checkLevelCatalogue(); !error.empty()) {
        engine::log::error("%s; the game cannot start", error.c_str());
        return false;
    }
    NewComerHelp::install();
    director.setDisplayStats(false);
    director.setAnimationInterval(kFrameInterval);
    director.runWithScene(firstScene());
    return true;
}

engine::RefPtr<engine::Scene> AppDelegate::firstScene() { return GameLoading::createScene(); }

void AppDelegate::applicationDidEnterBackground() {
    engine::Director::instance().stopAnimation();
    engine::AudioEngine::instance().pauseMusic();
}

void AppDelegate::applicationWillEnterForeground() {
    engine::Director::instance().startAnimation();
    engine::AudioEngine::instance().resumeMusic();
}
