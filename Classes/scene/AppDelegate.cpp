#include "scene/AppDelegate.h"

#include <cstdlib>

#include "data/DataHandle.h"
#include "data/MusicHandle.h"
#include "dialog/FailedNode.h"
#include "dialog/NewLevelNode.h"
#include "dialog/NoMoreNode.h"
#include "dialog/PurchaseLedger.h"
#include "dialog/SettingNode.h"
#include "dialog/SucceedNode.h"
#include "engine/AudioEngine.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/InterfaceDocumentCache.h"
#include "engine/Log.h"
#include "scene/GameLevelScene.h"
#include "scene/GameLoading.h"
#include "scene/GameMainScene.h"
#include "scene/GamePlayScene.h"
#include "scene/MapDelegate.h"
#include "scene/NewComerHelp.h"
#ifdef __ANDROID__
#include "engine/backend/SdlFiles.h"
#endif

namespace {

#ifndef __ANDROID__
// The desktop's writable folder when none is asked for: the XDG data folder's "fruit".
std::string defaultDataFolder() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::string(xdg) + "/fruit";
    if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/.local/share/fruit";
    return ".fruit-data";
}
#endif

}  // namespace

bool AppDelegate::openFiles(const std::string& resources, const std::string& data) {
    engine::FileUtils& files = engine::FileUtils::instance();
#ifdef __ANDROID__
    (void)resources;
    (void)data;
    files.setAssetSource(engine::packageAssets());
    files.setWritablePath(engine::sdlPreferencePath("", "fruit"));
    return true;
#else
    files.setWritablePath(data.empty() ? defaultDataFolder() : data);
    return files.setResourceRoot(resources);
#endif
}

AppDelegate::~AppDelegate() {
    PurchaseLedger::clean();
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
    for (const std::string& error : {DataHandle::checkLevelCatalogue(), checkSceneFiles()}) {
        if (error.empty()) continue;
        engine::log::error("%s; the game cannot start", error.c_str());
        return false;
    }
    NewComerHelp::install();
    // Before the first frame: a paid purchase the platform delivers at start finds its ledger.
    (void)PurchaseLedger::getInstance();
    director.setDisplayStats(false);
    director.setAnimationInterval(kFrameInterval);
    director.runWithScene(firstScene());
    return true;
}

std::string AppDelegate::checkSceneFiles() {
    for (const char* file : {GameMainLayer::kFile, GameLevelLayer::kFile, MapDelegate::kFile, GamePlayLayer::kFile,
                             NewLevelNode::kFile, SettingNode::kFile, SucceedNode::kFile, FailedNode::kFile,
                             NoMoreNode::kFile}) {
        std::string error;
        if (!engine::InterfaceDocumentCache::instance().document(file, error))
            return std::string("interface file ") + file + ": " + error;
    }
    return {};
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
