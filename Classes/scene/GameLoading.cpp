/*
 * Shows the loading screen, then warms up sound, player data, the mascot and the large pictures
 * before moving to the title. init only puts up the content and sets a one-shot timer;
 * LoadingNextScene does the loading, and the picture callbacks count up until the last one changes
 * the scene.
 */
#include "scene/GameLoading.h"

#include "data/DataHandle.h"
#include "data/MusicHandle.h"
#include "engine/ArmatureDataCache.h"
#include "engine/Director.h"
#include "engine/TextureCache.h"
#include "scene/GameMainScene.h"

using engine::RefPtr;

const std::array<const char*, 5> reloadRes{"ui/main/star-bg.jpg", "ui/map/mapbg1.jpg", "ui/map/mapbg2.jpg",
                                            "ui/map/mapbg3.jpg", "ui/map/mapbg4.jpg"};

RefPtr<engine::Scene> GameLoading::createScene() {
    RefPtr<engine::Scene> scene = engine::Scene::create(engine::Director::instance().designSize());
    if (RefPtr<GameLoading> layer = create()) scene->addChild(std::move(layer));
    return scene;
}

RefPtr<GameLoading> GameLoading::create() {
    RefPtr<GameLoading> layer(new GameLoading());
    if (!layer->init()) return nullptr;
    return layer;
}

bool GameLoading::init() {
    addAdEvent(UA_SHOW_FULL);
    if (RefPtr<engine::Node> content = getCcbiNode(kFile)) addChild(std::move(content));
    m_ResCount = 0;
    m_LoadedCount = 0;
    // The delay lets the frame loop draw the loading screen before the preparation work occupies
    // the thread.
    scheduleOnce([this](float) { LoadingNextScene(); }, "LoadingNextScene", kLoadingDelay);
    return true;
}

void GameLoading::LoadingNextScene() {
    MusicHandle::preLoadMusic();
    static_cast<void>(DataHandle::getInstance());
    engine::ArmatureDataCache::instance().addArmatureFile(kMascotFile);
    // Set before the first request: with the total still 0, the first completion would satisfy 1
    // >= 0 and change the scene at once.
    m_ResCount = static_cast<int>(reloadRes.size());
    engine::TextureCache& textures = engine::Director::instance().textureCache();
    // Each completion keeps the layer alive until it has run.
    RefPtr<GameLoading> self(this);
    for (const char* picture : reloadRes)
        textures.addImageAsync(picture, [self](engine::Texture* texture) { self->plistImageAsyncCallback(texture); });
}

void GameLoading::plistImageAsyncCallback(engine::Texture*) {
    // Counts completions in whatever order they arrive: with five pictures, the fourth gives 4 >=
    // 5 and waits, the fifth changes the scene.
    ++m_LoadedCount;
    // A loading layer no longer on screen (the program is ending) moves no scene.
    if (m_LoadedCount >= m_ResCount && isRunning())
        engine::Director::instance().replaceScene(GameMainLayer::createScene());
}
