// The play layer's dialogs, buttons, back key and exits: the settings dialog and the gem
// shop, leaving the level.
#include "scene/GamePlayScene.h"

#include "board/GameLogicLayer.h"
#include "data/DataHandle.h"
#include "engine/Director.h"
#include "engine/KeyListener.h"
#include "scene/GameLevelScene.h"

using engine::RefPtr;

void GamePlayLayer::addSettingNode() {
    RefPtr<SettingNode> settings = SettingNode::create();
    m_SettingNode = settings.get();
    addChild(std::move(settings), kDialogZ);
}

// The back key opens and closes the settings dialog (as its button will).
void GamePlayLayer::addKeyboardListener() {
    RefPtr<engine::KeyListener> listener = engine::KeyListener::create();
    listener->onKeyReleased = [this](int keyCode) {
        if (keyCode != engine::kKeyBack && keyCode != engine::kKeyBackspace) return;
        if (m_LogicLayer && m_LogicLayer->getTutorialLayer()) return;  // no way out of the tutorial
        if (m_SettingNode && !m_IsGameOver) m_SettingNode->SettingBtnOpt();
    };
    engine::Director::instance().eventDispatcher().addListenerWithSceneGraphPriority(listener, this);
}

bool GamePlayLayer::isSettingShowing() const { return m_SettingNode && m_SettingNode->getIsShow(); }

void GamePlayLayer::touchSettingBtn(engine::Ref*) {
    if (m_SettingNode) m_SettingNode->SettingBtnOpt();
}

void GamePlayLayer::touchAddCoinBtn(engine::Ref*) { addGemsNode(); }

void GamePlayLayer::addGemsNode() {
    if (!m_BuyGemNode) {
        RefPtr<BuyGemNode> shop = BuyGemNode::create();
        m_BuyGemNode = shop.get();
        addChild(std::move(shop), kDialogZ);
    }
    m_BuyGemNode->appear();
}

void GamePlayLayer::showGemsCount() {
    if (n_GemNumLa) n_GemNumLa->setString(std::to_string(DataHandle::getInstance()->getStoreInfo(GEMS_NUM)));
}

void GamePlayLayer::returnPrePageOpt() {
    DataHandle::getInstance()->spendPlayEnergy();
    stopBoard();
    engine::Director::instance().replaceScene(GameLevelLayer::createScene());
}
