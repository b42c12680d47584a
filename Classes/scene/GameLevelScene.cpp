/*
 * Runs the level map screen. Reading the interface file creates the layer, fills its fields
 * through assignMember and looks up its button handlers by name; onNodeLoaded then sets up the
 * scroll view, back key, avatar, counters and a repeating timer. From there the screen is driven
 * by button events, by that timer and by calls from dialogs. Lives and gems are read from
 * DataHandle whenever they are shown, so the layer keeps no copy of them. Each dialog pointer
 * stays null until its first opening, which is why code that only refreshes or closes a dialog
 * tests the pointer first.
 */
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

// The pictures this file's sprites switch between come from the director's cache.
engine::TextureCache& levelScreenPictures() {
    return engine::Director::instance().textureCache();
}

// Reads the stored count afresh on each call, so a caller never compares an outdated number with
// kMaxEnergy.
int lives() { return static_cast<int>(DataHandle::getInstance()->getStoreInfo(ENERGY_NUM)); }

}  // namespace

GameLevelLayer* GameLevelLayer::s_instance = nullptr;

// The three registrations must come before the read: they tell the library which class to make for
// each custom name in the file, while withDefaults supplies the general loaders.
RefPtr<engine::Scene> GameLevelLayer::createScene() {
    engine::NodeLoaderLibrary library = engine::NodeLoaderLibrary::withDefaults();
    library.registerLoader(kLoaderName, std::make_shared<LayerClassLoader<GameLevelLayer>>());
    library.registerLoader(MapDelegate::kLoaderName, std::make_shared<NodeClassLoader<MapDelegate>>());
    library.registerLoader(LevelHitNode::kLoaderName, std::make_shared<NodeClassLoader<LevelHitNode>>());
    return createSceneFromFile(kFile, library);
}

RefPtr<GameLevelLayer> GameLevelLayer::create() { return RefPtr<GameLevelLayer>(new GameLevelLayer()); }

// Null when no map layer is alive, so callers from other scenes have to test the result.
GameLevelLayer* GameLevelLayer::getInstance() { return s_instance; }

GameLevelLayer::GameLevelLayer() { s_instance = this; }

GameLevelLayer::~GameLevelLayer() {
    // The scroll view is reference counted and may outlive this layer; a delegate pointer left
    // behind would lead its next scroll into a destroyed object. A delegate set by someone else is
    // left in place.
    if (m_MapScrollView && m_MapScrollView->delegate() == this) m_MapScrollView->setDelegate(nullptr);
    // During a change from one map scene to another the new layer may register itself before the
    // old one dies; the test keeps the old one from clearing the new one's entry.
    if (s_instance == this) s_instance = nullptr;
}

const engine::MemberTable<GameLevelLayer>& GameLevelLayer::members() {
    // Each row ties a name used in the interface file to the field of the same name. Renaming a
    // field is harmless as long as the string still matches the file.
    static constexpr engine::MemberRow<GameLevelLayer> kRows[] = {
        engine::member<&GameLevelLayer::m_MsgLetterNode>("m_MsgLetterNode"),
        engine::member<&GameLevelLayer::m_MsgNewHint>("m_MsgNewHint"),
        engine::member<&GameLevelLayer::m_MapScrollView>("m_MapScrollView"),
        engine::member<&GameLevelLayer::n_LifeTimeLa>("n_LifeTimeLa"),
        engine::member<&GameLevelLayer::n_LifeNumLa>("n_LifeNumLa"),
        engine::member<&GameLevelLayer::n_RedHeartBtnSp>("n_RedHeartBtnSp"),
        engine::member<&GameLevelLayer::n_LifeAddBtnSp>("n_LifeAddBtnSp"),
        engine::member<&GameLevelLayer::n_LifeBarSp>("n_LifeBarSp"),
        engine::member<&GameLevelLayer::n_GemNumLa>("n_GemNumLa"),
        engine::member<&GameLevelLayer::n_DiamondBtnSp>("n_DiamondBtnSp"),
        engine::member<&GameLevelLayer::n_GemAddBtnSp>("n_GemAddBtnSp"),
        engine::member<&GameLevelLayer::mAddGoldBtn>("mAddGoldBtn"),
    };
    static constexpr engine::MemberTable<GameLevelLayer> kTable{kFile, kRows};
    return kTable;
}

bool GameLevelLayer::assignMember(engine::Ref* target, std::string_view name, engine::Node* node) {
    // Names meant for another target are refused before the table is consulted.
    return target == this && members().bind(*this, name, node);
}

engine::MenuItem::Callback GameLevelLayer::resolveMenuItemSelector(engine::Ref* target, std::string_view name) {
    // An empty callback means "not mine": it is the answer for a foreign target as well as for an
    // unknown name.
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
    // Only the layer's own completion counts; acting on another node's would start the timer and
    // the listeners too early or more than once.
    if (node != this) return;
    addAdEvent(UA_SHOW_ADMOB_B);
    s_instance = this;
    if (m_MapScrollView) m_MapScrollView->setDelegate(this);
    addKeyboardListener();
    resetAddLifeBtnState();
    if (MapDelegate* map = MapDelegate::getInstance()) map->letRoleAtLevelPos(DataHandle::getInstance()->getMaxLevelId());
    showGemsCount();
    // Besides the countdown, this timer fills in the number of lives, ten times a second. Gems are
    // not polled, so whoever changes them must call showGemsCount.
    schedule([this](float dt) { timeCountDown(dt); }, "timeCountDown", kCountDownInterval);
    getFBMsg();
    setNewMsgHint();
    if (engine::Node* particles = descendantByTag(kParticlesTag)) {
        for (int tag : kParticleTags) func::LiziShowColor(particles->childByTag(tag));
    }
}

void GameLevelLayer::scrollViewDidScroll(engine::ScrollView* view) {
    // The offset is cut to a whole number first: 0.6 becomes 0 and is left alone, 1.2 becomes 1
    // and is put back to 0. Should the correction itself be reported as a scroll, the offset is
    // then 0 and the test ends it there.
    if (static_cast<int>(view->contentOffset().y) > 0) view->setContentOffset({0, 0}, false);
}

void GameLevelLayer::addStartLevelNode(int level) {
    MusicHandle::playTanBoxEffect();
    // madeOnce fills the field on the first call and hands back the same dialog later; appear
    // therefore has to receive the level on each opening.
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
    // The refusal text doubles as the verdict: empty means the level can be played, anything else
    // is logged as the reason. It is passed through "%s" so that a percent sign in it is printed,
    // not interpreted.
    const std::string refusal = LevelSource::refusal(level);
    if (!refusal.empty()) engine::log::error("%s", refusal.c_str());
    return refusal.empty();
}

void GameLevelLayer::nextLevelOpt(bool nextWasOpen) {
    const int current = DataHandle::getInstance()->getLevelInd();
    // The walk is for a level that has just been opened. The last level has no successor to walk
    // to, so it goes on to the dialog even when nextWasOpen is false.
    if (!nextWasOpen && current != DataHandle::kLevelCount) {
        if (MapDelegate* map = MapDelegate::getInstance()) map->nextLevelMoveOpt();
        return;
    }
    // Capped at the last level. If kLevelCount were 100, winning 98 would offer 99, while 99 and
    // 100 would both offer 100.
    addStartLevelNode(current >= DataHandle::kLevelCount - 1 ? DataHandle::kLevelCount : current + 1);
}

void GameLevelLayer::retryLevelOpt(int level) {
    if (MapDelegate* map = MapDelegate::getInstance()) map->letRoleAtLevelPos(level);
    addStartLevelNode(level);
}

void GameLevelLayer::showGemsCount() {
    if (n_GemNumLa) n_GemNumLa->setString(std::to_string(DataHandle::getInstance()->getStoreInfo(GEMS_NUM)));
    // The gem shop shows the count as well, so it is refreshed along with the map's own label.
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
    // Both parts are padded to two digits: 4 minutes and 7 seconds give "04:07".
    std::snprintf(text, sizeof text, "%.2d:%.2d", minutes, seconds);
    if (n_LifeTimeLa) n_LifeTimeLa->setString(text);
    // The lives shop gets the same minutes and seconds, so its clock and the map's cannot differ.
    if (m_EnergyNode) m_EnergyNode->showTime(minutes, seconds);
    resetAddLifeBtnState();
}

// Only sends the request; the inbox list and the hint are brought up to date when getMsgResult
// runs.
void GameLevelLayer::getFBMsg() { addFaceBookEvent(UA_FB_GET_MSG_INFO, {}, {}); }

void GameLevelLayer::setNewMsgHint() {
    if (m_MsgNewHint) m_MsgNewHint->setVisible(!FaceBookUtil::getInstance()->getMsgLsit().empty());
}

void GameLevelLayer::getMsgResult() {
    // The inbox may never have been opened, but the hint on the letter has to follow the message
    // list either way.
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
    // The array copies the pointers at each key press, so dialogs made since the last press are
    // included and those not yet made are null. Returning after the first match makes one press
    // close one dialog.
    Dialog* const order[] = {m_StartLevelNode, m_EnergyNode, m_GemsNode, m_FbMsgNode};
    for (Dialog* dialog : order) {
        if (dialog && dialog->getIsShow()) {
            dialog->disappear({});
            return;
        }
    }
    goToTitle();
}

// Replaces the scene this layer belongs to, so callers do it as their last step.
void GameLevelLayer::goToTitle() { engine::Director::instance().replaceScene(GameMainLayer::createScene()); }

void GameLevelLayer::touchBackBtn(engine::Ref*) {
    MusicHandle::playTouchBtnEffect();
    goToTitle();
}

void GameLevelLayer::touchMsgLetterBtn(engine::Ref*) {
    MusicHandle::playTouchBtnEffect();
    auto open = [this] { Dialog::madeOnce(*this, m_FbMsgNode)->appear(); };
    // With the letter node bound, opening is handed to ButtonShake as its callback; without it the
    // inbox opens at once, so a file lacking that node still gives access to the messages.
    if (m_MsgLetterNode) {
        ActionHelper::ButtonShake(m_MsgLetterNode.get(), open);
    } else {
        open();
    }
}

void GameLevelLayer::touchAddLifeBtn(engine::Ref*, engine::ControlEvent event) {
    if (event == engine::ControlEvent::TouchDown) {
        if (n_RedHeartBtnSp)
            n_RedHeartBtnSp->setTexture(levelScreenPictures(), kHeartPressedPicture);
        return;
    }
    if (event != engine::ControlEvent::TouchUpInside) return;
    // The pictures are restored before the check for full lives; otherwise a tap with full lives
    // would return early and leave the heart looking pressed.
    if (n_RedHeartBtnSp) n_RedHeartBtnSp->setTexture(levelScreenPictures(), kHeartPicture);
    if (n_LifeAddBtnSp) n_LifeAddBtnSp->setTexture(levelScreenPictures(), kMorePicture);
    // There is nothing to buy at the maximum, so the tap ends here without sound or shop.
    if (lives() >= DataHandle::kMaxEnergy) return;
    MusicHandle::playTouchBtnEffect();
    addEnergyNode();
}

void GameLevelLayer::touchAddCoinBtn(engine::Ref*, engine::ControlEvent event) {
    if (event == engine::ControlEvent::TouchDown) {
        if (n_GemAddBtnSp) n_GemAddBtnSp->setTexture(levelScreenPictures(), kMorePressedPicture);
        return;
    }
    if (event != engine::ControlEvent::TouchUpInside) return;
    if (n_GemAddBtnSp) n_GemAddBtnSp->setTexture(levelScreenPictures(), kMorePicture);
    // Unlike lives, gems have no upper limit here, so the shop opens on each completed tap;
    // addGemsNode plays the sound.
    addGemsNode();
}
