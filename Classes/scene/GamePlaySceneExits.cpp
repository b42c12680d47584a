// The play layer's dialogs, buttons, back key and exits: the won and lost dialogs with their
// advertisement and rating requests, the settings dialog and the gem shop, the out-of-moves
// offer's outcome, the mascot, leaving the level.
#include <algorithm>
#include <string>

#include "board/ActionHelper.h"
#include "board/GameLogicLayer.h"
#include "data/DataHandle.h"
#include "data/MusicHandle.h"
#include "dialog/FailedNode.h"
#include "dialog/NoMoreNode.h"
#include "dialog/SucceedNode.h"
#include "engine/Armature.h"
#include "engine/Director.h"
#include "engine/MenuItem.h"
#include "engine/TimelineManager.h"
#include "scene/GameLevelScene.h"
#include "scene/GamePlayScene.h"
#include "shell/Func.h"

using engine::RefPtr;

namespace {

constexpr const char* kLayerDisappear = "disappear";
constexpr float kGemButtonPause = 1.0f;
// Levels up to this one show an interstitial with every kAdmobEvery-th result dialog.
constexpr int kLastPacedLevel = 10;
constexpr int kAdmobEvery = 2;

// Results counted towards the next paced interstitial, for the whole run of the program.
int g_admobCount = 0;

// The map layer of a scene just made, or null.
GameLevelLayer* mapLayerOf(engine::Scene* scene) {
    if (!scene || scene->childrenCount() == 0) return nullptr;
    // The map layer is expected as the scene's first child; anything else there gives null.
    return dynamic_cast<GameLevelLayer*>(scene->children().front().get());
}

}  // namespace

// ======================================================================== the result dialogs

DialogHost::LevelOutcome GamePlayLayer::getLevelOutcome() const {
    return {.level = m_CurLevel, .levelType = m_LevelType, .score = m_Account.score(), .bossType = m_BossType,
            .slots = aimSlots()};
}

void GamePlayLayer::addSucceedNode() {
    showAdmobIfNeed();
    addAdEvent(UA_GOOGLE_SB_LEADER, std::to_string(m_CurLevel));
    MusicHandle::playTanBoxEffect();
    // From here on m_SucceedNode is what isBoardHeld, subTime and onBackKey go by.
    Dialog::madeOnce(*this, m_SucceedNode)->appear();
}

void GamePlayLayer::addFailedNode() {
    showAdmobIfNeed();
    MusicHandle::playTanBoxEffect();
    Dialog::madeOnce(*this, m_FailedNode)->appear();
}

void GamePlayLayer::showAdmobIfNeed() {
    if (m_CurLevel <= kLastPacedLevel) {
        // Up to level 10 every second result asks for the advertisement: the first raises the
        // count to 1 and returns, the second reaches 2, resets it to 0 and goes on. From level 11
        // each result asks, and the count is left as it is.
        if (++g_admobCount < kAdmobEvery) return;
        g_admobCount = 0;
    }
    addAdEvent(UA_SHOW_ADMOB_I);
}

void GamePlayLayer::resetAdmobPacing() { g_admobCount = 0; }

void GamePlayLayer::addShowRatePage() {
    // The request goes out just for levels that the catalogue marks with isRate.
    if (DataHandle::getInstance()->getLevelInfo(m_CurLevel).isRate) addAdEvent(UA_SHOW_STAR);
}

bool GamePlayLayer::hasMetGoals() const { return m_Account.goalsMet(); }

// ======================================================================== the out-of-moves offer

void GamePlayLayer::shakeButton(engine::Node* button, std::function<void()> then) {
    if (!button) {
        // Without a button there is nothing to shake, but the follow-up must still run or the
        // caller's flow would stop here.
        if (then) then();
        return;
    }
    ActionHelper::ButtonShake(button, std::move(then));
}

void GamePlayLayer::resumeWithExtraMoves(int moves, float seconds) {
    // Cleared before the moves or seconds are added, because resetHudMove and resetHudTime give
    // their warnings only while the game is not over.
    m_IsGameOver = false;
    if (m_LevelType == kLevelMoveLimit) {
        addExtraMoves(moves);
    } else {
        // Every level type other than the move limit gets seconds.
        addExtraSeconds(seconds);
    }
    // Undoes the stopBoard of judgeFailed; without it the board would stay frozen.
    if (m_LogicLayer) m_LogicLayer->scheduleUpdate();
}

void GamePlayLayer::endAfterNoMoreMoves() {
    // The lost dialog is up before the offer goes, so getPlayState reports OutOfMoves throughout.
    addFailedNode();
    if (m_NoMoreNode) m_NoMoreNode->removeFromParent();
    // The pointer is cleared with the removal, so that onBackKey and getPlayState do not reach for
    // a node that has left.
    m_NoMoreNode = nullptr;
}

// ======================================================================== leaving

void GamePlayLayer::disappear(std::function<void()> callback) {
    float duration = 0;
    // Without a "disappear" timeline the duration stays 0, and the callback is still handed on,
    // with no wait.
    if (engine::TimelineManager* timelines = engine::TimelineManager::of(this);
        timelines && timelines->hasTimeline(kLayerDisappear)) {
        timelines->runTimeline(kLayerDisappear);
        duration = timelines->durationOf(kLayerDisappear);
    }
    func::afterSomeTimeToDo(this, duration, std::move(callback));
}

void GamePlayLayer::homeOpt() {
    // The map scene is built inside the callback, after the layer's timeline has played, not when
    // leaving is asked for.
    disappear([] { engine::Director::instance().replaceScene(GameLevelLayer::createScene()); });
}

// A level whose goals are met is not quit: the settings dialog is closed by then, and the
// completed banner leads on to the won dialog, which records the win.
void GamePlayLayer::returnPrePageOpt() {
    if (hasMetGoals()) return;
    // Leaving a level whose goals are not met costs play energy.
    DataHandle::getInstance()->spendPlayEnergy();
    // The board's update is stopped first, so it does not run on while the layer disappears.
    stopBoard();
    homeOpt();
}

void GamePlayLayer::retryOnLevelMap(int level) {
    RefPtr<engine::Scene> scene = GameLevelLayer::createScene();
    // The map is told about the level before its scene replaces this one. If no map layer is
    // found, the player still lands on the new scene.
    if (GameLevelLayer* map = mapLayerOf(scene.get())) map->retryLevelOpt(level);
    engine::Director::instance().replaceScene(std::move(scene));
}

void GamePlayLayer::nextOnLevelMap(bool nextWasOpen) {
    RefPtr<engine::Scene> scene = GameLevelLayer::createScene();
    if (GameLevelLayer* map = mapLayerOf(scene.get())) map->nextLevelOpt(nextWasOpen);
    // The scene is moved away here, so the map pointer has to be used before this line.
    engine::Director::instance().replaceScene(std::move(scene));
}

// ======================================================================== settings, gems, back key

void GamePlayLayer::addSettingNode() {
    RefPtr<SettingNode> settings = SettingNode::create();
    // Taken before the move below empties the RefPtr. The layer owns the node as its child, and
    // this pointer just refers to it.
    m_SettingNode = settings.get();
    addChild(std::move(settings), kDialogZ);
}

void GamePlayLayer::addKeyboardListerner() {
    listenToBackKey([this] { onBackKey(); });
}

void GamePlayLayer::onBackKey() {
    // One press does one thing, by the first case that applies: a tutorial blocks the key, then
    // come the gem shop, the offer, super star time, the won and lost dialogs, a tool in use, and
    // last the settings.
    if (m_LogicLayer && m_LogicLayer->getTutorialLayer()) return;
    if (m_BuyGemNode && m_BuyGemNode->getIsShow()) {
        m_BuyGemNode->disappear({});
    } else if (m_NoMoreNode && getNoMoreNode()->getIsShow()) {
        // Kept alive until it has gone: the host takes it out then.
        RefPtr<NoMoreNode> offer(getNoMoreNode());
        offer->disappear([offer] {
            // The layer is looked up again when the offer has gone, since it may have left in the
            // meantime.
            if (GamePlayLayer* layer = getInstance()) layer->endAfterNoMoreMoves();
        });
    } else if (m_IsSuperTime) {
        // The key does nothing during super star time, but a gem shop or an offer on screen has
        // been handled before this test.
        return;
    } else if (m_SucceedNode && getSucceedNode()->getIsShow()) {
        getSucceedNode()->disappear([] {
            if (GamePlayLayer* layer = getInstance()) layer->homeOpt();
        });
    } else if (m_FailedNode && getFailedNode()->getIsShow()) {
        getFailedNode()->disappear([] {
            if (GamePlayLayer* layer = getInstance()) layer->homeOpt();
        });
    } else if (!(m_LogicLayer && m_LogicLayer->useToolCancel())) {
        // Reached when useToolCancel found nothing to cancel; a press that cancels a tool does not
        // also switch the settings.
        if (m_SettingNode) m_SettingNode->SettingBtnOpt();
    }
}

bool GamePlayLayer::isSettingShowing() const { return m_SettingNode && m_SettingNode->getIsShow(); }

void GamePlayLayer::touchSettingBtn(engine::Ref*) {
    if (!m_SettingNode) return;
    // During super star time the settings cannot be opened, though an open dialog can still be
    // closed.
    if (m_IsSuperTime && !m_SettingNode->getIsShow()) return;
    MusicHandle::playTouchBtnEffect();
    m_SettingNode->SettingBtnOpt();
}

void GamePlayLayer::touchAddCoinBtn(engine::Ref* sender) {
    // The button rests for a second, so a quick second tap does not ask for the shop again.
    func::pauseMenuItem(sender, kGemButtonPause);
    MusicHandle::playTouchBtnEffect();
    addGemsNode();
}

void GamePlayLayer::addGemsNode() {
    MusicHandle::playTanBoxEffect();
    Dialog::madeOnce(*this, m_BuyGemNode)->appear();
}

Dialog* GamePlayLayer::getGemShop() const { return m_BuyGemNode; }

void GamePlayLayer::showGemsCount() {
    // The stored count goes to both places that display it, the top panel and the shop, each of
    // which may not exist yet.
    if (n_GemNumLa) n_GemNumLa->setString(std::to_string(DataHandle::getInstance()->getStoreInfo(GEMS_NUM)));
    if (m_BuyGemNode) m_BuyGemNode->showGemsCount();
}

// ======================================================================== the mascot

void GamePlayLayer::playMascotAnimation(const char* animation) {
    // The cast gives null when there is no mascot or the node is not an armature, and the call
    // then does nothing.
    auto* mascot = dynamic_cast<engine::Armature*>(m_BoyArmature);
    if (mascot) mascot->play(animation, 0);
}

void GamePlayLayer::playMascotWave() { playMascotAnimation(kMascotWave); }

void GamePlayLayer::ArmatureMovementCallback(engine::Armature* armature, engine::MovementEvent event,
                                             const std::string& name) {
    if (!armature || event != engine::MovementEvent::Complete) return;
    // Wave and cheer run once and lead back to idle. Other names, idle among them, are left alone.
    if (name == kMascotWave || name == kMascotCheer) armature->play(kMascotIdle, 1);
}
