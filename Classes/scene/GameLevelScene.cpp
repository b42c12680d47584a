#include "scene/GameLevelScene.h"

#include <algorithm>
#include <memory>
#include <string>

#include "data/DataHandle.h"
#include "data/MusicHandle.h"
#include "engine/Director.h"
#include "engine/KeyListener.h"
#include "engine/MemberBinding.h"
#include "scene/GameMainScene.h"
#include "scene/GamePlayScene.h"
#include "shell/EffectFiles.h"
#include "shell/LayerClassLoader.h"

using engine::RefPtr;

namespace {

constexpr int kMaxLives = 5;
constexpr float kLifeTimeInterval = 0.1f;

// Classes the map's file will name once the map is built; plain nodes until then.
struct MapPlaceholder {
    static RefPtr<engine::Node> create() { return engine::Node::create(); }
};

}  // namespace

GameLevelLayer* GameLevelLayer::s_instance = nullptr;

RefPtr<engine::Scene> GameLevelLayer::createScene() {
    engine::NodeLoaderLibrary library = engine::NodeLoaderLibrary::withDefaults();
    library.registerLoader(kLoaderName, std::make_shared<LayerClassLoader<GameLevelLayer>>());
    library.registerLoader("LevelHitNode", std::make_shared<NodeClassLoader<MapPlaceholder>>());
    library.registerLoader("MapDelegate", std::make_shared<NodeClassLoader<MapPlaceholder>>());
    return createSceneFromFile(kFile, library);
}

RefPtr<GameLevelLayer> GameLevelLayer::create() { return RefPtr<GameLevelLayer>(new GameLevelLayer()); }

GameLevelLayer* GameLevelLayer::getInstance() { return s_instance; }

GameLevelLayer::GameLevelLayer() { s_instance = this; }

GameLevelLayer::~GameLevelLayer() {
    if (s_instance == this) s_instance = nullptr;
}

bool GameLevelLayer::assignMember(engine::Ref* target, std::string_view name, engine::Node* node) {
    if (target != this) return false;
    if (name == "n_GemNumLa") return FRUIT_BIND_MEMBER(node, n_GemNumLa, name), true;
    if (name == "n_LifeNumLa") return FRUIT_BIND_MEMBER(node, n_LifeNumLa, name), true;
    return false;
}

engine::MenuItem::Callback GameLevelLayer::resolveMenuItemSelector(engine::Ref* target, std::string_view name) {
    if (target != this) return {};
    using Handler = void (GameLevelLayer::*)(engine::Ref*);
    struct Entry {
        const char* name;
        Handler handler;
    };
    static constexpr Entry kHandlers[] = {
        {"touchBackBtn", &GameLevelLayer::touchBackBtn},
        {"touchAddLifeBtn", &GameLevelLayer::touchAddLifeBtn},
        {"touchAddCoinBtn", &GameLevelLayer::touchAddCoinBtn},
        {"touchPlayLevelBtn", &GameLevelLayer::touchPlayLevelBtn},
    };
    for (const Entry& entry : kHandlers) {
        if (name == entry.name) return [this, handler = entry.handler](engine::Ref* sender) { (this->*handler)(sender); };
    }
    return {};
}

void GameLevelLayer::onNodeLoaded(engine::Node* node, engine::NodeLoader*) {
    if (node != this) return;
    MusicHandle::playBackgroundMusic();
    showGemsCount();
    showLivesCount();
    addAdEvent(UA_SHOW_ADMOB_B);
    RefPtr<engine::KeyListener> listener = engine::KeyListener::create();
    listener->onKeyReleased = [this](int keyCode) {
        if (keyCode == engine::kKeyBack || keyCode == engine::kKeyBackspace) onBackKey();
    };
    engine::Director::instance().eventDispatcher().addListenerWithSceneGraphPriority(listener, this);
    schedule([this](float dt) { refreshLifeTime(dt); }, "refreshLifeTime", kLifeTimeInterval);
}

void GameLevelLayer::refreshLifeTime(float) {
    showLivesCount();
    if (!m_EnergyNode) return;
    int minutes = 0;
    int seconds = 0;
    DataHandle::getInstance()->getLifeCountDownTime(minutes, seconds);
    m_EnergyNode->showTime(minutes, seconds);
}

void GameLevelLayer::showGemsCount() {
    EffectFiles::setText(n_GemNumLa, std::to_string(DataHandle::getInstance()->getStoreInfo(GEMS_NUM)));
}

void GameLevelLayer::showLivesCount() {
    EffectFiles::setText(n_LifeNumLa, std::to_string(DataHandle::getInstance()->getStoreInfo(ENERGY_NUM)));
}

void GameLevelLayer::addEnergyNode() {
    if (!m_EnergyNode) {
        RefPtr<BuyLifeNode> shop = BuyLifeNode::create();
        m_EnergyNode = shop.get();
        addChild(std::move(shop), Dialog::kOwnerZ);
    }
    m_EnergyNode->appear();
}

void GameLevelLayer::addGemsNode() {
    if (!m_GemsNode) {
        RefPtr<BuyGemNode> shop = BuyGemNode::create();
        m_GemsNode = shop.get();
        addChild(std::move(shop), Dialog::kOwnerZ);
    }
    m_GemsNode->appear();
}

void GameLevelLayer::onBackKey() {
    // The level start dialog and the message inbox join this order when they exist.
    for (Dialog* dialog : {static_cast<Dialog*>(m_EnergyNode), static_cast<Dialog*>(m_GemsNode)}) {
        if (dialog && dialog->getIsShow()) {
            dialog->disappear({});
            return;
        }
    }
    engine::Director::instance().replaceScene(GameMainLayer::createScene());
}

void GameLevelLayer::touchBackBtn(engine::Ref*) {
    MusicHandle::playTouchBtnEffect();
    engine::Director::instance().replaceScene(GameMainLayer::createScene());
}

void GameLevelLayer::touchAddLifeBtn(engine::Ref*) {
    if (DataHandle::getInstance()->getStoreInfo(ENERGY_NUM) >= kMaxLives) return;
    MusicHandle::playTouchBtnEffect();
    addEnergyNode();
}

void GameLevelLayer::touchAddCoinBtn(engine::Ref*) { addGemsNode(); }

// Stands in for the level start dialog: plays the highest open level with at least one life.
void GameLevelLayer::touchPlayLevelBtn(engine::Ref*) {
    MusicHandle::playTouchBtnEffect();
    DataHandle* data = DataHandle::getInstance();
    if (data->getStoreInfo(ENERGY_NUM) < 1) {
        addEnergyNode();
        return;
    }
    data->setLevelInd(data->getMaxLevelId());
    data->unlockToolToUse();
    engine::Director::instance().replaceScene(GamePlayLayer::createScene());
}

void GameLevelLayer::nextLevelOpt(bool) {
    DataHandle* data = DataHandle::getInstance();
    data->setLevelInd(std::min(data->getLevelInd() + 1, DataHandle::kLevelCount));
}

void GameLevelLayer::retryLevelOpt(int level) { DataHandle::getInstance()->setLevelInd(level); }
