#include "scene/GameLevelScene.h"

#include <cstdio>
#include <memory>
#include <string>

#include "board/ActionHelper.h"
#include "board/LevelSource.h"
#include "bridge/FaceBookUtil.h"
#include "data/DataHandle.h"
#include "data/MusicHandle.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/MemberBinding.h"
#include "scene/GameMainScene.h"
#include "scene/GamePlayScene.h"
#include "scene/LevelHitNode.h"
#include "scene/MapDelegate.h"
#include "shell/Func.h"
#include "shell/LayerClassLoader.h"

using engine::RefPtr;

namespace {

int lives() { return static_cast<int>(DataHandle::getInstance()->getStoreInfo(ENERGY_NUM)); }

}  // namespace

GameLevelLayer* GameLevelLayer::s_instance = nullptr;

RefPtr<engine::Scene> GameLevelLayer::createScene() {
    engine::NodeLoaderLibrary library = engine::NodeLoaderLibrary::withDefaults();
    library.registerLoader(kLoaderName, std::make_shared<LayerClassLoader<GameLevelLayer>>());
    library.registerLoader(MapDelegate::kLoaderName, std::make_shared<NodeClassLoader<MapDelegate>>());
    library.registerLoader(LevelHitNode::kLoaderName, std::make_shared<NodeClassLoader<LevelHitNode>>());
    return createSceneFromFile(kFile, library);
}

RefPtr<GameLevelLayer> GameLevelLayer::create() { return RefPtr<GameLevelLayer>(new GameLevelLayer()); }

GameLevelLayer* GameLevelLayer::getInstance() { return s_instance; }

GameLevelLayer::GameLevelLayer() { s_instance = this; }

GameLevelLayer::~GameLevelLayer() {
    if (m_MapScrollView && m_MapScrollView->delegate() == this) m_MapScrollView->setDelegate(nullptr);
    if (s_instance == this) s_instance = nullptr;
}

bool GameLevelLayer::assignMember(engine::Ref* target, std::string_view name, engine::Node* node) {
    if (target != this) return false;
    if (name == "m_MsgLetterNode") return FRUIT_BIND_MEMBER(node, m_MsgLetterNode, name), true;
    if (name == "m_MsgNewHint") return FRUIT_BIND_MEMBER(node, m_MsgNewHint, name), true;
    if (name == "m_MapScrollView") return FRUIT_BIND_MEMBER(node, m_MapScrollView, name), true;
    if (name == "n_LifeTimeLa") return FRUIT_BIND_MEMBER(node, n_LifeTimeLa, name), true;
    if (name == "n_LifeNumLa") return FRUIT_BIND_MEMBER(node, n_LifeNumLa, name), true;
    if (name == "n_RedHeartBtnSp") return FRUIT_BIND_MEMBER(node, n_RedHeartBtnSp, name), true;
    if (name == "n_LifeAddBtnSp") return FRUIT_BIND_MEMBER(node, n_LifeAddBtnSp, name), true;
    if (name == "n_LifeBarSp") return FRUIT_BIND_MEMBER(node, n_LifeBarSp, name), true;
    if (name == "n_GemNumLa") return FRUIT_BIND_MEMBER(node, n_GemNumLa, name), true;
    if (name == "n_DiamondBtnSp") return FRUIT_BIND_MEMBER(node, n_DiamondBtnSp, name), true;
    if (name == "n_GemAddBtnSp") return FRUIT_BIND_MEMBER(node, n_GemAddBtnSp, name), true;
    if (name == "mAddGoldBtn") return FRUIT_BIND_MEMBER(node, mAddGoldBtn, name), true;
    return false;
}

engine::MenuItem::Callback GameLevelLayer::resolveMenuItemSelector(engine::Ref* target, std::string_view name) {
    if (target != this) return {};
    if (name == "touchMsgLetterBtn") return [this](engine::Ref* sender) { touchMsgLetterBtn(sender); };
    if (name == "touchBackBtn") return [this](engine::Ref* sender) { touchBackBtn(sender); };
    return {};
}

engine::ControlButton::Handler GameLevelLayer::resolveControlSelector(engine::Ref* target, std::string_view name) {
    if (target != this) return {};
    if (name == "touchAddCoinBtn")
        return [this](engine::Ref* sender, engine::ControlEvent event) { touchAddCoinBtn(sender, event); };
    if (name == "touchAddLifeBtn")
        return [this](engine::Ref* sender, engine::ControlEvent event) { touchAddLifeBtn(sender, event); };
    return {};
}

void GameLevelLayer::onNodeLoaded(engine::Node* node, engine::NodeLoader*) {
    if (node != this) return;
    addAdEvent(UA_SHOW_ADMOB_B);
    s_instance = this;
    if (m_MapScrollView) m_MapScrollView->setDelegate(this);
    addKeyboardListener();
    resetAddLifeBtnState();
    if (MapDelegate* map = MapDelegate::getInstance()) map->letRoleAtLevelPos(DataHandle::getInstance()->getMaxLevelId());
    showGemsCount();
    schedule([this](float dt) { timeCountDown(dt); }, "timeCountDown", kCountDownInterval);
    getFBMsg();
    setNewMsgHint();
    if (engine::Node* particles = descendantByTag(kParticlesTag)) {
        for (int tag : kParticleTags) func::LiziShowColor(particles->childByTag(tag));
    }
}

void GameLevelLayer::scrollViewDidScroll(engine::ScrollView* view) {
    if (static_cast<int>(view->contentOffset().y) > 0) view->setContentOffset({0, 0}, false);
}

void GameLevelLayer::addStartLevelNode(int level) {
    MusicHandle::playTanBoxEffect();
    Dialog::madeOnce(*this, m_StartLevelNode)->appear(level);
}

void GameLevelLayer::addEnergyNode() {
    MusicHandle::playTanBoxEffect();
    Dialog::madeOnce(*this, m_EnergyNode)->appear();
}

void GameLevelLayer::addGemsNode() {
    MusicHandle::playTanBoxEffect();
    Dialog::madeOnce(*this, m_GemsNode)->appear();
}

void GameLevelLayer::pressButton(engine::Node* button) {
    if (button) button->runAction(ActionHelper::getButtonAction());
}

void GameLevelLayer::playCurrentLevel() { engine::Director::instance().replaceScene(GamePlayLayer::createScene()); }

bool GameLevelLayer::canPlayLevel(int level) {
    const std::string refusal = LevelSource::refusal(level);
    if (!refusal.empty()) engine::log::error("%s", refusal.c_str());
    return refusal.empty();
}

void GameLevelLayer::nextLevelOpt(bool nextWasOpen) {
    const int current = DataHandle::getInstance()->getLevelInd();
    if (!nextWasOpen && current != DataHandle::kLevelCount) {
        if (MapDelegate* map = MapDelegate::getInstance()) map->nextLevelMoveOpt();
        return;
    }
    addStartLevelNode(current >= DataHandle::kLevelCount - 1 ? DataHandle::kLevelCount : current + 1);
}

void GameLevelLayer::retryLevelOpt(int level) {
    if (MapDelegate* map = MapDelegate::getInstance()) map->letRoleAtLevelPos(level);
    addStartLevelNode(level);
}

void GameLevelLayer::showGemsCount() {
    if (n_GemNumLa) n_GemNumLa->setString(std::to_string(DataHandle::getInstance()->getStoreInfo(GEMS_NUM)));
    if (m_GemsNode) m_GemsNode->showGemsCount();
}

void GameLevelLayer::resetAddLifeBtnState() {
    if (n_LifeAddBtnSp) n_LifeAddBtnSp->setVisible(lives() < DataHandle::kMaxEnergy);
}

void GameLevelLayer::timeCountDown(float) {
    int minutes = 0;
    int seconds = 0;
    DataHandle::getInstance()->getLifeCountDownTime(minutes, seconds);
    if (n_LifeNumLa) n_LifeNumLa->setString(std::to_string(lives()));
    char text[16];
    std::snprintf(text, sizeof text, "%.2d:%.2d", minutes, seconds);
    if (n_LifeTimeLa) n_LifeTimeLa->setString(text);
    if (m_EnergyNode) m_EnergyNode->showTime(minutes, seconds);
    resetAddLifeBtnState();
}

void GameLevelLayer::getFBMsg() { addFaceBookEvent(UA_FB_GET_MSG_INFO, {}, {}); }

void GameLevelLayer::setNewMsgHint() {
    if (m_MsgNewHint) m_MsgNewHint->setVisible(!FaceBookUtil::getInstance()->getMsgLsit().empty());
}

void GameLevelLayer::getMsgResult() {
    if (m_FbMsgNode) m_FbMsgNode->resetMsgListView();
    setNewMsgHint();
}

void GameLevelLayer::setUserPic() {
    if (MapDelegate* map = MapDelegate::getInstance()) map->resetRoleImage();
}

void GameLevelLayer::addKeyboardListener() {
    listenToBackKey([this] { onBackKey(); });
}

void GameLevelLayer::onBackKey() {
    Dialog* const order[] = {m_StartLevelNode, m_EnergyNode, m_GemsNode, m_FbMsgNode};
    for (Dialog* dialog : order) {
        if (dialog && dialog->getIsShow()) {
            dialog->disappear({});
            return;
        }
    }
    goToTitle();
}

void GameLevelLayer::goToTitle() { engine::Director::instance().replaceScene(GameMainLayer::createScene()); }

void GameLevelLayer::touchBackBtn(engine::Ref*) {
    MusicHandle::playTouchBtnEffect();
    goToTitle();
}

void GameLevelLayer::touchMsgLetterBtn(engine::Ref*) {
    MusicHandle::playTouchBtnEffect();
    auto open = [this] { Dialog::madeOnce(*this, m_FbMsgNode)->appear(); };
    if (m_MsgLetterNode) {
        ActionHelper::ButtonShake(m_MsgLetterNode.get(), open);
    } else {
        open();
    }
}

void GameLevelLayer::touchAddLifeBtn(engine::Ref*, engine::ControlEvent event) {
    if (event == engine::ControlEvent::TouchDown) {
        if (n_RedHeartBtnSp) n_RedHeartBtnSp->setTexture(kHeartPressedPicture);
        return;
    }
    if (event != engine::ControlEvent::TouchUpInside) return;
    if (n_RedHeartBtnSp) n_RedHeartBtnSp->setTexture(kHeartPicture);
    if (n_LifeAddBtnSp) n_LifeAddBtnSp->setTexture(kMorePicture);
    if (lives() >= DataHandle::kMaxEnergy) return;
    MusicHandle::playTouchBtnEffect();
    addEnergyNode();
}

void GameLevelLayer::touchAddCoinBtn(engine::Ref*, engine::ControlEvent event) {
    if (event == engine::ControlEvent::TouchDown) {
        if (n_GemAddBtnSp) n_GemAddBtnSp->setTexture(kMorePressedPicture);
        return;
    }
    if (event != engine::ControlEvent::TouchUpInside) return;
    if (n_GemAddBtnSp) n_GemAddBtnSp->setTexture(kMorePicture);
    addGemsNode();
}
