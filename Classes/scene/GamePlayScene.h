#pragma once

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "board/BoardHost.h"
#include "data/GameDefine.h"
#include "data/LevelInfo.h"
#include "dialog/BuyGemNode.h"
#include "dialog/DialogHost.h"
#include "dialog/SettingNode.h"
#include "engine/Armature.h"
#include "engine/Label.h"
#include "engine/LayerColor.h"
#include "engine/MemberAssigner.h"
#include "engine/MemberBinding.h"
#include "engine/NodeLoadListener.h"
#include "engine/ProgressBar.h"
#include "engine/Scene.h"
#include "engine/SelectorResolver.h"
#include "engine/Sprite.h"
#include "shell/AimInfo.h"
#include "shell/BaseLayer.h"
#include "shell/LevelAccount.h"

class GameLogicLayer;
class ToolBoxSp;
class NoMoreNode;
class SucceedNode;
class FailedNode;
namespace engine {
class Armature;
enum class MovementEvent;
}  // namespace engine

// The play scene's layer, the root of "ccbi/GamePlayLayer.ccbi": the frame around the board of
// one level. When the file has been loaded (members bound) it reads the level's rules, fills the
// head-up display (level, score, moves or seconds left, up to four goals, the progress bar with
// its star marks, the gem counter, the mascot or the boss, the booster tray), creates the board
// and keeps the level's account (a LevelAccount: moves and seconds, goal counts, score, boss
// life), which it shows. The board reports to it and asks it
// for the verdict (won, possibly after super star time; out of moves or time) through the
// BoardHost port; dialogs and callbacks use the layer's own operations.
//
// At most one exists; getInstance() returns it while its scene exists. Engine thread only.
// Implemented in GamePlayScene.cpp (bindings, set-up), GamePlaySceneAccount.cpp (the board's
// calls, displays, verdict), GamePlaySceneBoss.cpp (boss levels), GamePlaySceneBanners.cpp (banners, veils, end panels) and
// GamePlaySceneExits.cpp (dialogs, buttons, back key, leaving).
class GamePlayLayer : public BaseLayer,
                      public engine::MemberAssigner,
                      public engine::SelectorResolver,
                      public engine::NodeLoadListener,
                      public BoardHost,
                      public DialogHost {
public:
    static constexpr int kLevelNoLimit = LevelAccount::kNoLimit;
    static constexpr int kLevelTimeLimit = LevelAccount::kTimeLimit;
    static constexpr int kLevelMoveLimit = LevelAccount::kMoveLimit;
    static constexpr int kDialogZ = 8;
    static constexpr int kBoardZ = 8;
    static constexpr int kBoxLayerZ = 3;
    static constexpr int kSuperMaskZ = 2;
    static constexpr int kFiveMovesWarning = 5;
    static constexpr int kTenSecondsWarning = 10;
    // The progress bar's star marks: the fill in per cent at which each lights.
    static constexpr float kStarThresholds[3] = {25.0f, 55.0f, 90.0f};
    // The booster buttons carry the tags kToolTagBase + ToolType (1 to 4).
    static constexpr int kToolTagBase = 2000;
    static constexpr int kToolButtons = 4;
    // The boss's two animations: waiting, and taking a hit.
    static constexpr const char* kBossWaiting = "waitou";
    static constexpr const char* kBossHit = "beida";
    // The animation file of boss `bossType` ("active/bossN/bossN.csb").
    [[nodiscard]] static std::string bossAnimationFile(int bossType);
    // The mascot's animations: its idle loop, the wave and the cheer (each played once).
    static constexpr const char* kMascotIdle = "putong";
    static constexpr const char* kMascotWave = "zhaoshou";
    static constexpr const char* kMascotCheer = "huanhu";

    // The verdict so far, as tools and tests read it.
    enum class PlayState { Playing, SuperStarTime, Won, OutOfMoves };

    static constexpr const char* kFile = "ccbi/GamePlayLayer.ccbi";
    static constexpr const char* kLoaderName = "GamePlayLayer";

    // A new scene holding a new play layer for the current level (DataHandle::getLevelInd()),
    // the root of kFile read with the loaders "GamePlayLayer" and "ToolBoxSp".
    [[nodiscard]] static engine::RefPtr<engine::Scene> createScene();
    // The layer alone, not yet set up: set-up runs when its file has been loaded
    // (onNodeLoaded). Used by the file's loader.
    [[nodiscard]] static engine::RefPtr<GamePlayLayer> create();
    [[nodiscard]] static GamePlayLayer* getInstance();
    ~GamePlayLayer() override;

    // ---- the board's port (BoardHost)
    [[nodiscard]] const std::vector<int>& getLevelFruits() const override { return m_LevelFruits; }
    [[nodiscard]] Goal getGoal(int slot) const override;
    [[nodiscard]] int isTarget(int task, int subType) const override;
    [[nodiscard]] bool isBossLevel() const override { return m_BossType != 0; }
    [[nodiscard]] bool getIsBossDead() const override { return m_Account.isBossDead(); }
    [[nodiscard]] int getLeftSteps() const override { return m_Account.leftSteps(); }
    [[nodiscard]] bool getIsGameOver() const override { return m_IsGameOver; }
    [[nodiscard]] bool getIsSuperTime() const override { return m_IsSuperTime; }
    [[nodiscard]] bool isBoardHeld() const override;
    // Takes the verdict when the board's cycle has come to rest ("judge other": the name the
    // game's callers have always used).
    void judgeOhter() override;
    void subTime(float dt) override;
    void subMove() override;
    void resetHudInfoAfterRemove(int task, int count, int subType) override;
    void addCoinNum(int count) override;
    void subBossLife(int damage) override;
    void resetScoreInfoAfterHitBoss(int value) override;
    void addGreatHint() override;
    void addNoPossibleHint() override;
    void setIsNoPossibleShow(bool shown) override { m_IsNoPossibleShow = shown; }
    void addToolMask() override;
    void removeToolMask() override;
    [[nodiscard]] engine::Node* getCoinNode() const override { return n_JinBiLanSp.get(); }
    [[nodiscard]] engine::Node* getBossNode() const override { return m_BossArmature; }
    [[nodiscard]] engine::Node* getGoalNode(int slot) const override;
    [[nodiscard]] engine::Node* getMoveNode() const override { return mMoveLa.get(); }
    [[nodiscard]] engine::Node* getOverlayNode() override { return this; }
    [[nodiscard]] ToolButton* getHudToolNode(ToolType toolType) const override;

    // ---- the verdict and the displays
    bool judgeSucceed();
    bool judgeFailed();
    void resetHudMove();
    void resetHudTime();
    void resetHudScore();
    void resetProgressTimerPos();
    void addCompletedHint();
    void addSuperTimeHint();
    void showSuperMask();
    void hideSuperMask();
    void addLeftFiveStepHint();
    void addLeftTenSecHint();
    void addNoMoreMoveNode();
    void addSucceedNode();
    // Moves or seconds bought after running out (the out-of-moves offer): added to the account,
    // then shown (the five-moves warning comes again when the moves left become exactly 5).
    void addExtraMoves(int moves);
    void addExtraSeconds(float seconds);
    // The boss's end-of-animation handler: back to waiting after a hit, unless dead.
    void bossMovementCallback(engine::Armature* armature, engine::MovementEvent event, const std::string& name);

    // ---- the interface file's bindings and handlers; set-up when it has loaded
    bool assignMember(engine::Ref* target, std::string_view name, engine::Node* node) override;
    engine::MenuItem::Callback resolveMenuItemSelector(engine::Ref* target, std::string_view name) override;
    void onNodeLoaded(engine::Node* node, engine::NodeLoader* loader) override;
    void onExit() override;

    // ---- what the dialogs ask (DialogHost)
    void showGemsCount() override;
    // Leaves the level: one life spent, the map replaces the play scene.
    void returnPrePageOpt() override;
    // Opens the gem shop over the level.
    void addGemsNode() override;
    void touchSettingBtn(engine::Ref* sender);
    void touchAddCoinBtn(engine::Ref* sender);
    [[nodiscard]] SettingNode* getSettingNode() const { return m_SettingNode; }

    // ---- the result dialogs, the offer, leaving, the back key, the mascot
    // (GamePlaySceneExits.cpp)
    [[nodiscard]] LevelOutcome getLevelOutcome() const override;
    // Plays the layer's "disappear" timeline, then calls `callback` (may be empty).
    void disappear(std::function<void()> callback) override;
    // Closes the layer, then the level map replaces the play scene.
    void homeOpt() override;
    void addFailedNode() override;
    void retryOnLevelMap(int level) override;
    void nextOnLevelMap(bool nextWasOpen) override;
    [[nodiscard]] Dialog* getGemShop() const override;
    void shakeButton(engine::Node* button, std::function<void()> then) override;
    void resumeWithExtraMoves(int moves, float seconds) override;
    void endAfterNoMoreMoves() override;
    // The interstitial request, on levels 1 to 10 with every second result dialog since the
    // program started, on later levels with every one.
    void showAdmobIfNeed();
    // Forgets the results counted for the interstitial pacing (tools and tests).
    static void resetAdmobPacing();
    // The rating request after a win of a level that asks for it.
    void addShowRatePage();
    // The back key, in its order: tutorial, gem shop, offer, super star time, won dialog, lost
    // dialog, selected booster, settings.
    void onBackKey();
    // Plays `animation` once on the mascot (none on boss levels); it goes back to its idle
    // loop when the wave or the cheer completes.
    void playMascotAnimation(const char* animation);
    // The mascot waves: for the end of the board's opening.
    void playMascotWave() override;
    void ArmatureMovementCallback(engine::Armature* armature, engine::MovementEvent event, const std::string& name);
    // The goals are met (the boss is beaten on a boss level): the verdict is, or will be, won.
    [[nodiscard]] bool hasMetGoals() const;
    [[nodiscard]] NoMoreNode* getNoMoreNode() const { return m_NoMoreNode; }
    [[nodiscard]] SucceedNode* getSucceedNode() const { return m_SucceedNode; }
    [[nodiscard]] FailedNode* getFailedNode() const { return m_FailedNode; }

    // ---- state the board, the tools and the tests read
    [[nodiscard]] int getCurLevel() const { return m_CurLevel; }
    [[nodiscard]] GameLogicLayer* getLogicLayer() const { return m_LogicLayer; }
    [[nodiscard]] AimInfo* getAimInfo(int slot) const;
    // The four goal slots by key, as the goal-panel helpers take them.
    [[nodiscard]] std::map<int, AimInfo*> aimSlots() const;
    [[nodiscard]] int getLevelType() const { return m_LevelType; }
    [[nodiscard]] int getScore() const { return m_Account.score(); }
    [[nodiscard]] float getLeftTime() const { return m_Account.leftTime(); }
    [[nodiscard]] int getUsedSteps() const { return m_Account.usedSteps(); }
    [[nodiscard]] float getUsedTime() const { return m_Account.usedTime(); }
    // The level's account. Tests may change it directly (then call the display refreshes).
    [[nodiscard]] const LevelAccount& account() const { return m_Account; }
    [[nodiscard]] LevelAccount& account() { return m_Account; }
    [[nodiscard]] bool getIsNoPossibleShow() const { return m_IsNoPossibleShow; }
    // The no-possible-move banner has been shown at least once in this level.
    [[nodiscard]] bool hasShownNoPossibleHint() const { return m_NoPossibleNode != nullptr; }
    [[nodiscard]] bool hasSucceedNode() const { return m_SucceedNode != nullptr; }
    [[nodiscard]] bool hasFailedNode() const { return m_FailedNode != nullptr; }
    [[nodiscard]] bool isSettingShowing() const;
    [[nodiscard]] engine::Node* getMascot() const { return m_BoyArmature; }
    [[nodiscard]] int getBossLife() const { return m_Account.bossLife(); }
    [[nodiscard]] int getBossType() const { return m_BossType; }
    [[nodiscard]] engine::Armature* getBossArmature() const { return m_BossArmature; }
    [[nodiscard]] engine::ProgressBar* getBossLifeBar() const { return m_BossLifeBar; }
    [[nodiscard]] engine::Node* getTargetBox() const { return n_TargetBox.get(); }
    [[nodiscard]] engine::Sprite* getHud() const { return mHud.get(); }
    [[nodiscard]] engine::Layer* getToolMask() const { return m_ToolMask.get(); }
    [[nodiscard]] ToolBoxSp* getToolBox(int toolType) const;
    [[nodiscard]] int getCoinCount() const { return m_CoinCount; }
    [[nodiscard]] PlayState getPlayState() const;
    // The progress bar's fill in per cent (may pass 100; 0 without colour goals) and whether
    // star mark 1 to 3 lit.
    [[nodiscard]] double getProgressFill() const { return m_Account.progressFill(); }
    // The bar's own picture (drawn transparent) and the fill on it.
    [[nodiscard]] engine::Sprite* getProgressBarNode() const { return n_progress_bar.get(); }
    [[nodiscard]] engine::ProgressBar* getProgressTimer() const { return m_ProgressTimer; }
    [[nodiscard]] bool isStarMarkLit(int mark) const;
    // A banner is showing whose end will change the play (super star time, no moves).
    [[nodiscard]] bool hasPendingBanner() const { return m_PendingBanners > 0; }

protected:
    GamePlayLayer();

private:
    void setUp();
    // The file's members: every one is needed for set-up.
    [[nodiscard]] static const engine::MemberTable<GamePlayLayer>& members();
    void setUpBoss(const LevelInfo& info);
    void setUpMascot();
    void setUpToolBoxes();
    void releaseBossData();
    void initLevelFruits(const LevelInfo& info);
    void layoutLevelTitle();
    void setUpProgressBar();
    // The progress bar's three star marks, in order.
    [[nodiscard]] std::array<engine::Sprite*, 3> starMarks() const {
        return {xing01.get(), xing02.get(), xing03.get()};
    }
    void recordCost();
    void stopBoard();
    void addSettingNode();
    void addKeyboardListerner();
    // The banner of `file` over the board; it runs `done` when it has gone, and leaves the
    // layer then when `removeWhenDone`, else it stays hidden for its next showing.
    engine::Node* showBanner(const char* file, bool removeWhenDone, std::function<void()> done);
    [[nodiscard]] engine::RefPtr<engine::Label> makeLabel(const std::string& text, float size) const;

    // ---- fields, in the order of the play layer's data model (those this layer has so far)
    int m_CurLevel = 0;
    GameLogicLayer* m_LogicLayer = nullptr;  // child of m_BoxLayer
    std::vector<int> m_LevelFruits;
    bool m_IsSuperTime = false;
    std::map<int, std::unique_ptr<AimInfo>> m_AimInfos;
    // Fields bound from the file (see members()) hold their nodes; nodes the layer makes itself
    // belong to the scene graph and are known by plain pointers.
    engine::RefPtr<engine::Sprite> m_PlayBgSp;
    engine::RefPtr<engine::Layer> m_BoxLayer;
    engine::RefPtr<engine::Sprite> xing01;
    engine::RefPtr<engine::Sprite> xing02;
    engine::RefPtr<engine::Sprite> xing03;
    engine::RefPtr<engine::Sprite> n_progress_bar;
    engine::ProgressBar* m_ProgressTimer = nullptr;
    bool m_IsTenSecHinted = false;
    bool m_IsNoPossibleShow = false;
    engine::Node* m_NoPossibleNode = nullptr;
    NoMoreNode* m_NoMoreNode = nullptr;
    SucceedNode* m_SucceedNode = nullptr;
    FailedNode* m_FailedNode = nullptr;
    BuyGemNode* m_BuyGemNode = nullptr;    // child at kDialogZ, made on first need
    SettingNode* m_SettingNode = nullptr;  // child at kDialogZ, made at set-up
    engine::RefPtr<engine::Sprite> mHud;
    engine::RefPtr<engine::Sprite> mLevelSp;
    engine::RefPtr<engine::Label> mLevelLa;
    engine::RefPtr<engine::Label> mMoveLa;
    engine::RefPtr<engine::Label> mScoreLa;
    engine::RefPtr<engine::Label> mTimeLa;
    engine::RefPtr<engine::Sprite> m_MoveSp;
    engine::RefPtr<engine::Sprite> m_TimeSp;
    engine::Armature* m_BoyArmature = nullptr;
    int m_LevelType = 0;  // copy of the level's type, fixed at set-up
    // Moves, seconds, goal counts, score and boss life: the level's account.
    LevelAccount m_Account;
    bool m_IsGameOver = false;
    std::map<int, ToolBoxSp*> m_ToolBoxes;
    engine::RefPtr<engine::Layer> m_ToolMask;
    engine::RefPtr<engine::Layer> m_SuperMask;
    int m_BossType = 0;
    engine::Armature* m_BossArmature = nullptr;
    engine::ProgressBar* m_BossLifeBar = nullptr;
    engine::RefPtr<engine::Node> n_JinBiLanSp;
    engine::RefPtr<engine::Label> n_GemNumLa;
    engine::RefPtr<engine::Node> n_TargetBox;

    std::string m_BossDataFile;  // the boss armature file loaded at set-up
    int m_CoinCount = 0;
    int m_PendingBanners = 0;
    bool m_IsWon = false;

    static GamePlayLayer* s_instance;
};
