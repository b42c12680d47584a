#pragma once

#include "dialog/BuyGemNode.h"
#include "dialog/BuyLifeNode.h"
#include "dialog/DialogHost.h"
#include "dialog/FbMsgNode.h"
#include "dialog/NewLevelNode.h"
#include "engine/ControlButton.h"
#include "engine/Label.h"
#include "engine/MemberAssigner.h"
#include "engine/MemberBinding.h"
#include "engine/NodeLoadListener.h"
#include "engine/Scene.h"
#include "engine/ScrollView.h"
#include "engine/SelectorResolver.h"
#include "engine/Sprite.h"
#include "shell/BaseLayer.h"

// The level map scene's layer, the root of "ccbi/GameLevelLayer.ccbi": the map in its scroll
// view (a MapDelegate), the head-up display of lives and gems with their shops, the letter
// button of the message inbox, back to the title. It owns its dialogs (made on first need at
// Dialog::kOwnerZ, kept hidden between uses) and is their DialogHost.
//
// At most one exists; getInstance() returns it while its scene exists. Engine thread only.
class GameLevelLayer : public BaseLayer,
                       public DialogHost,
                       public engine::MemberAssigner,
                       public engine::SelectorResolver,
                       public engine::NodeLoadListener,
                       public engine::ScrollViewDelegate {
public:
    static constexpr const char* kFile = "ccbi/GameLevelLayer.ccbi";
    static constexpr const char* kLoaderName = "GameLevelLayer";
    static constexpr float kCountDownInterval = 0.1f;
    static constexpr int kParticlesTag = 1777;
    static constexpr int kParticleTags[] = {801, 802};
    static constexpr const char* kHeartPicture = "ui/map/heart1.png";
    static constexpr const char* kHeartPressedPicture = "ui/map/heart2.png";
    static constexpr const char* kMorePicture = "ui/map/more1.png";
    static constexpr const char* kMorePressedPicture = "ui/map/more2.png";

    [[nodiscard]] static engine::RefPtr<engine::Scene> createScene();
    [[nodiscard]] static engine::RefPtr<GameLevelLayer> create();
    [[nodiscard]] static GameLevelLayer* getInstance();
    ~GameLevelLayer() override;

    void addStartLevelNode(int level);
    void addEnergyNode() override;
    void addGemsNode() override;
    void playCurrentLevel() override;
    void pressButton(engine::Node* button) override;
    [[nodiscard]] bool canPlayLevel(int level) override;
    // After a win, on a new map (nextWasOpen: the next level was open before the win): the
    // walk to the newly opened level, else the start dialog of the next level at once.
    void nextLevelOpt(bool nextWasOpen);
    // After a result: the avatar on `level` and its start dialog.
    void retryLevelOpt(int level);
    void showGemsCount() override;
    void resetAddLifeBtnState();
    void timeCountDown(float seconds);
    void getFBMsg();
    void setNewMsgHint() override;
    void getMsgResult() override;
    // The sign-in reply with the player's record: the avatar takes the player's picture.
    void setUserPic() override;
    void addKeyboardListener();
    // The back key: closes the first dialog showing of the start dialog, the lives shop, the
    // gem shop and the inbox; with none showing, goes to the title.
    void onBackKey();

    void touchBackBtn(engine::Ref* sender);
    void touchMsgLetterBtn(engine::Ref* sender);
    void touchAddLifeBtn(engine::Ref* sender, engine::ControlEvent event);
    void touchAddCoinBtn(engine::Ref* sender, engine::ControlEvent event);

    bool assignMember(engine::Ref* target, std::string_view name, engine::Node* node) override;
    engine::MenuItem::Callback resolveMenuItemSelector(engine::Ref* target, std::string_view name) override;
    engine::ControlButton::Handler resolveControlSelector(engine::Ref* target, std::string_view name) override;
    void onNodeLoaded(engine::Node* node, engine::NodeLoader* loader) override;
    // Keeps the map from scrolling above its bottom edge.
    void scrollViewDidScroll(engine::ScrollView* view) override;

    [[nodiscard]] BuyLifeNode* getEnergyNode() const { return m_EnergyNode; }
    [[nodiscard]] BuyGemNode* getGemsNode() const { return m_GemsNode; }
    [[nodiscard]] NewLevelNode* getStartLevelNode() const { return m_StartLevelNode; }
    [[nodiscard]] FbMsgNode* getMsgNode() const { return m_FbMsgNode; }
    [[nodiscard]] engine::ScrollView* getMapScrollView() const { return m_MapScrollView.get(); }
    [[nodiscard]] engine::Sprite* getMsgNewHint() const { return m_MsgNewHint.get(); }

private:
    GameLevelLayer();
    // The file's members.
    [[nodiscard]] static const engine::MemberTable<GameLevelLayer>& members();
    void goToTitle();

    engine::RefPtr<engine::Node> m_MsgLetterNode;
    engine::RefPtr<engine::Sprite> m_MsgNewHint;
    FbMsgNode* m_FbMsgNode = nullptr;  // the dialogs: children at Dialog::kOwnerZ once made
    engine::RefPtr<engine::ScrollView> m_MapScrollView;
    NewLevelNode* m_StartLevelNode = nullptr;
    BuyLifeNode* m_EnergyNode = nullptr;
    BuyGemNode* m_GemsNode = nullptr;
    engine::RefPtr<engine::Label> n_LifeTimeLa;
    engine::RefPtr<engine::Label> n_LifeNumLa;
    engine::RefPtr<engine::Sprite> n_RedHeartBtnSp;
    engine::RefPtr<engine::Sprite> n_LifeAddBtnSp;
    engine::RefPtr<engine::Sprite> n_LifeBarSp;
    engine::RefPtr<engine::Label> n_GemNumLa;
    engine::RefPtr<engine::Sprite> n_DiamondBtnSp;
    engine::RefPtr<engine::Sprite> n_GemAddBtnSp;
    engine::RefPtr<engine::Node> mAddGoldBtn;

    static GameLevelLayer* s_instance;
};
