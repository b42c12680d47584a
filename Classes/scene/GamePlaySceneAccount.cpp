// The play layer's account: what the board reports (goal units, score, gems, boss hits,
// moves and seconds), what the dialogs ask, the displays of it, and the verdict.
#include "scene/GamePlayScene.h"

#include <algorithm>
#include <cmath>

#include "board/BorderNode.h"
#include "board/GameLogicLayer.h"
#include "data/DataHandle.h"
#include "data/MusicHandle.h"
#include "scene/GameLevelScene.h"
#include "scene/ToolBoxSp.h"
#include "shell/EffectFiles.h"

using engine::RefPtr;

namespace {

constexpr const char* kStarEffect = "par_ccb/play_level_star.ccbi";

}  // namespace

// ======================================================================== the board's calls

int GamePlayLayer::isTarget(int task, int subType) const { return m_Account.slotOf(task, subType); }

BoardHost::Goal GamePlayLayer::getGoal(int slot) const {
    // A slot without an AimInfo yields an empty Goal, so the board can ask about a slot that has
    // none.
    const AimInfo* aim = getAimInfo(slot);
    if (!aim) return {};
    return {aim->taskType, aim->subType, aim->taskCount};
}

engine::Node* GamePlayLayer::getGoalNode(int slot) const {
    const AimInfo* aim = getAimInfo(slot);
    return aim ? aim->aimSp.get() : nullptr;
}

bool GamePlayLayer::isBoardHeld() const {
    // The result dialogs hold the board as soon as their pointers are set. The settings dialog is
    // made ahead of use, so it is asked whether it is showing.
    return m_SucceedNode || m_FailedNode || m_IsNoPossibleShow || isSettingShowing();
}

AimInfo* GamePlayLayer::getAimInfo(int slot) const {
    // Looked up with find, because operator[] would insert a null entry for an unknown slot.
    auto found = m_AimInfos.find(slot);
    return found == m_AimInfos.end() ? nullptr : found->second.get();
}

void GamePlayLayer::resetHudInfoAfterRemove(int task, int count, int subType) {
    const LevelAccount::Credit credit = m_Account.creditGoal(task, count, subType);
    // Slot 0 means that no goal took the credit. For any other slot an AimInfo must already exist,
    // as the entry is used without a test. The score below is redrawn in both cases.
    if (credit.slot != 0) m_AimInfos[credit.slot]->showCount(m_Account.goal(credit.slot));
    resetHudScore();
    resetProgressTimerPos();
}

void GamePlayLayer::addCoinNum(int count) {
    m_CoinCount += count;
    DataHandle* data = DataHandle::getInstance();
    data->addGemsNum(count);
    n_GemNumLa->setString(std::to_string(data->getStoreInfo(GEMS_NUM)));
}

void GamePlayLayer::subMove() {
    // When the account refuses the move, the label and the five-move check in resetHudMove are
    // skipped too.
    if (m_Account.subMove()) resetHudMove();
}

void GamePlayLayer::subTime(float dt) {
    // The clock runs on time-limit levels alone, and it stands still after a verdict, under a
    // result dialog and while the settings are open.
    if (m_LevelType != kLevelTimeLimit || m_IsGameOver || m_SucceedNode || m_FailedNode || isSettingShowing()) {
        return;
    }
    m_Account.subTime(dt);
    resetHudTime();
}

void GamePlayLayer::addExtraMoves(int moves) {
    m_Account.addMoves(moves);
    resetHudMove();
}

void GamePlayLayer::addExtraSeconds(float seconds) {
    m_Account.addSeconds(seconds);
    resetHudTime();
}

ToolButton* GamePlayLayer::getHudToolNode(ToolType toolType) const { return getToolBox(toolType); }

void GamePlayLayer::addToolMask() { m_ToolMask->setVisible(true); }

void GamePlayLayer::removeToolMask() { m_ToolMask->setVisible(false); }

// ======================================================================== displays

void GamePlayLayer::resetHudMove() {
    // Tested for equality, so the banner comes when the count lands on the limit, not on each move
    // below it. Extra moves that land on it show the banner too.
    if (!m_IsGameOver && m_Account.leftSteps() == kFiveMovesWarning) addLeftFiveStepHint();
    mMoveLa->setString(std::to_string(m_Account.leftSteps()));
}

void GamePlayLayer::resetHudTime() {
    const int seconds = m_Account.shownSeconds();
    // Time falls in fractions of a second and may skip a value, hence <= here. The flag then keeps
    // later frames from adding the banner again.
    if (!m_IsGameOver && !m_IsTenSecHinted && seconds <= kTenSecondsWarning) {
        m_IsTenSecHinted = true;
        addLeftTenSecHint();
    }
    mTimeLa->setString(std::to_string(seconds));
}

void GamePlayLayer::resetHudScore() { mScoreLa->setString(std::to_string(m_Account.score())); }

void GamePlayLayer::resetProgressTimerPos() {
    if (m_Account.colourTotal() <= 0) return;  // no colour goals: nothing to measure
    const double fill = m_Account.progressFill();
    m_ProgressTimer->setPercentage(static_cast<float>(fill));
    const std::array<engine::Sprite*, 3> marks = starMarks();
    for (int i = 0; i < 3; ++i) {
        // A visible mark is a star not yet reached. Hiding it records the star as lit, which
        // isStarMarkLit reads, and keeps the effect from playing again. A fill that jumps past two
        // thresholds lights both in one call.
        if (!marks[i]->isVisible() || fill < kStarThresholds[i]) continue;
        marks[i]->setVisible(false);
        if (RefPtr<engine::Node> effect = EffectFiles::load(kStarEffect, this)) {
            effect->setPosition(marks[i]->position());
            // The effect becomes a sibling of the mark, so the mark's position holds for it
            // unchanged.
            marks[i]->parent()->addChild(effect);
        }
    }
}

// ======================================================================== the verdict

void GamePlayLayer::judgeOhter() {
    if (!m_IsSuperTime) {
        // Success is judged first, so a last move that meets the goals wins although no moves are
        // left.
        if (!judgeSucceed()) judgeFailed();
        return;
    }
    // Super star time ends when the moves are used up and no overlay is left on the board. Until
    // then each call starts another round below.
    if (m_Account.leftSteps() < 1 && m_LogicLayer && m_LogicLayer->getOverlays().empty()) {
        m_IsSuperTime = false;
        hideSuperMask();
        if (m_LogicLayer) m_LogicLayer->getBorderNode()->setEffectVisible(false);
        return;
    }
    if (m_LogicLayer) m_LogicLayer->startSuperStarTime();
}

bool GamePlayLayer::judgeSucceed() {
    if (!m_Account.goalsMet()) return false;
    // Goals met with moves left lead to super star time, not yet to the win: m_IsWon stays false.
    // With 3 moves left this branch runs; once they are down to 0 and super star time has ended,
    // the next verdict takes the path below and sets m_IsWon.
    if (m_LevelType == kLevelMoveLimit && m_Account.leftSteps() > 0) {
        DataHandle::getInstance()->setBestCost(m_CurLevel, m_Account.usedSteps());
        addSuperTimeHint();
        m_IsGameOver = true;
        if (m_LogicLayer) m_LogicLayer->stopTipTimer();
        return true;
    }
    recordCost();
    stopBoard();
    m_IsWon = true;
    addCompletedHint();
    m_IsGameOver = true;
    if (m_LogicLayer) m_LogicLayer->stopTipTimer();
    return true;
}

bool GamePlayLayer::judgeFailed() {
    if (!m_Account.outOfLimit()) return false;
    // This opens the offer, not the lost dialog. The end is still open: resumeWithExtraMoves
    // clears m_IsGameOver, while endAfterNoMoreMoves leads to the lost dialog.
    addNoMoreMoveNode();
    stopBoard();
    m_IsGameOver = true;
    if (m_LogicLayer) m_LogicLayer->stopTipTimer();
    return true;
}

void GamePlayLayer::recordCost() {
    // A negative cost means there is nothing to record.
    if (const int cost = m_Account.cost(); cost >= 0) DataHandle::getInstance()->setBestCost(m_CurLevel, cost);
}

void GamePlayLayer::stopBoard() {
    if (m_LogicLayer) m_LogicLayer->unscheduleUpdate();
}

bool GamePlayLayer::isStarMarkLit(int mark) const {
    const std::array<engine::Sprite*, 3> marks = starMarks();
    // Marks count from 1 and the array from 0. The range is tested before the index is used.
    return mark >= 1 && mark <= 3 && !marks[mark - 1]->isVisible();
}

GamePlayLayer::PlayState GamePlayLayer::getPlayState() const {
    // Won is tested first because a win sets m_IsGameOver as well, which would otherwise read as
    // SuperStarTime below.
    if (m_IsWon) return PlayState::Won;
    // An offer bought from stays in the layer: only an open verdict of no moves counts.
    if (m_FailedNode || (m_NoMoreNode && m_IsGameOver && !m_Account.goalsMet())) return PlayState::OutOfMoves;
    // m_IsGameOver alone covers the wait while the super time banner is up and m_IsSuperTime is
    // not yet set.
    if (m_IsSuperTime || m_IsGameOver) return PlayState::SuperStarTime;
    return PlayState::Playing;
}
