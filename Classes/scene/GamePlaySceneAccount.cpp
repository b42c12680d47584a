// The play layer's account: what the board reports (goal units, score, gems, boss hits,
// moves and seconds), what the dialogs ask, the displays of it, and the verdict.
#include "scene/GamePlayScene.h"

#include <algorithm>
#include <cmath>

#include "board/BorderNode.h"
#include "board/GameLogicLayer.h"
#include "data/DataHandle.h"
#include "data/MusicHandle.h"
#include "engine/Director.h"
#include "scene/GameLevelScene.h"
#include "shell/EffectFiles.h"

using engine::RefPtr;

namespace {

constexpr const char* kStarEffect = "par_ccb/play_level_star.ccbi";

}  // namespace

// ======================================================================== the board's calls

int GamePlayLayer::isTarget(int task, int subType) const {
    // Empty slots hold TASK_NONE: no piece kind is a goal through them.
    if (task == TASK_NONE) return 0;
    for (int slot = 1; slot <= 4; ++slot) {
        const AimInfo& aim = *m_AimInfos.at(slot);
        if (aim.taskType == task && aim.subType == subType) return slot;
    }
    return 0;
}

BoardHost::Goal GamePlayLayer::getGoal(int slot) const {
    const AimInfo* aim = getAimInfo(slot);
    if (!aim) return {};
    return {aim->taskType, aim->subType, aim->taskCount};
}

engine::Node* GamePlayLayer::getGoalNode(int slot) const {
    const AimInfo* aim = getAimInfo(slot);
    return aim ? aim->aimSp : nullptr;
}

bool GamePlayLayer::isBoardHeld() const {
    return m_SucceedNode || m_FailedNode || m_IsNoPossibleShow || isSettingShowing();
}

AimInfo* GamePlayLayer::getAimInfo(int slot) const {
    auto found = m_AimInfos.find(slot);
    return found == m_AimInfos.end() ? nullptr : found->second.get();
}

void GamePlayLayer::resetHudInfoAfterRemove(int task, int count, int subType) {
    const int slot = isTarget(task, subType);
    if (slot != 0) {
        const int bonus = m_AimInfos[slot]->subAimNum(count);
        m_Score += count * kPointsPerUnit + bonus * kPointsPerUnit;
    } else {
        m_Score += count * kPointsPerUnit;
    }
    resetHudScore();
    resetProgressTimerPos();
}

void GamePlayLayer::addCoinNum(int count) {
    m_CoinCount += count;
    DataHandle* data = DataHandle::getInstance();
    data->addGemsNum(count);
    n_GemNumLa->setString(std::to_string(data->getStoreInfo(GEMS_NUM)));
}

void GamePlayLayer::subBossLife(int damage) {
    MusicHandle::playHitBossEffect();
    if (m_IsBossDead) return;
    const int life = m_BossLife - damage;
    if (life < 1) {
        m_BossLife = 0;
        m_IsBossDead = true;
    } else {
        m_BossLife = life;
    }
}

void GamePlayLayer::resetScoreInfoAfterHitBoss(int value) {
    m_Score += value * kBossPointsPerUnit;
    resetHudScore();
}

void GamePlayLayer::subMove() {
    if (m_LevelType != kLevelMoveLimit) return;
    --m_LeftSteps;
    ++m_UsedSteps;
    resetHudMove();
}

void GamePlayLayer::subTime(float dt) {
    if (m_LevelType != kLevelTimeLimit || m_IsGameOver || m_SucceedNode || m_FailedNode || isSettingShowing()) {
        return;
    }
    m_LeftTime -= dt;
    m_UsedTime += dt;
    resetHudTime();
    if (m_LeftTime <= 0) m_LeftTime = 0;
}

ToolButton* GamePlayLayer::getHudToolNode(ToolType toolType) const {
    auto found = m_ToolBoxes.find(toolType);
    return found == m_ToolBoxes.end() ? nullptr : found->second;
}

void GamePlayLayer::addToolMask() { m_ToolMask->setVisible(true); }

void GamePlayLayer::removeToolMask() { m_ToolMask->setVisible(false); }

// ======================================================================== displays

void GamePlayLayer::resetHudMove() {
    if (!m_IsGameOver && m_LeftSteps == kFiveMovesWarning) addLeftFiveStepHint();
    mMoveLa->setString(std::to_string(m_LeftSteps));
}

void GamePlayLayer::resetHudTime() {
    const int seconds = static_cast<int>(std::ceil(m_LeftTime));
    if (!m_IsGameOver && !m_IsTenSecHinted && seconds <= kTenSecondsWarning) {
        m_IsTenSecHinted = true;
        addLeftTenSecHint();
    }
    mTimeLa->setString(std::to_string(seconds));
}

void GamePlayLayer::resetHudScore() { mScoreLa->setString(std::to_string(m_Score)); }

void GamePlayLayer::resetProgressTimerPos() {
    int total = 0;
    int counted = 0;
    for (int slot = 1; slot <= 4; ++slot) {
        const AimInfo& aim = *m_AimInfos[slot];
        if (aim.taskType >= TASK_COLOR_1 && aim.taskType <= TASK_COLOR_6) {
            total += aim.taskCount;
            counted += aim.curCount;
        }
    }
    if (total <= 0) return;  // no colour goals: nothing to measure
    // The thresholds are double products, the widths of the bands single-precision
    // differences (2.0 - 1.8 is 0.20000005): the bar is just under full at twice the goals.
    double fill = 0;
    const float c = static_cast<float>(counted);
    const float t = static_cast<float>(total);
    if (m_LevelType == kLevelNoLimit) {
        fill = c / t * 100.0f;
    } else if (c >= 1.8 * t) {
        fill = 90.0 + (c - 1.8 * t) * 10.0 / ((2.0f - 1.8f) * t);
    } else if (c >= 1.5 * t) {
        fill = 55.0 + (c - 1.5 * t) * 35.0 / ((1.8f - 1.5f) * t);
    } else if (counted < total) {
        fill = c * 25.0f / t;
    } else {
        fill = 25.0 + (c - t) * 30.0 / (0.5f * t);
    }
    m_ProgressFill = fill;
    m_ProgressTimer->setPercentage(static_cast<float>(fill));
    engine::Sprite* marks[3] = {xing01, xing02, xing03};
    for (int i = 0; i < 3; ++i) {
        if (!marks[i]->isVisible() || m_ProgressFill < kStarThresholds[i]) continue;
        marks[i]->setVisible(false);
        if (RefPtr<engine::Node> effect = EffectFiles::load(kStarEffect, this)) {
            effect->setPosition(marks[i]->position());
            marks[i]->parent()->addChild(effect);
        }
    }
}

// ======================================================================== the verdict

void GamePlayLayer::judgeOhter() {
    if (!m_IsSuperTime) {
        if (!judgeSucceed()) judgeFailed();
        return;
    }
    if (m_LeftSteps < 1 && m_LogicLayer && m_LogicLayer->getOverlays().empty()) {
        m_IsSuperTime = false;
        hideSuperMask();
        if (m_LogicLayer) m_LogicLayer->getBorderNode()->setEffectVisible(false);
        return;
    }
    if (m_LogicLayer) m_LogicLayer->startSuperStarTime();
}

bool GamePlayLayer::judgeSucceed() {
    bool won = false;
    if (m_BossType != 0) {
        won = m_BossLife <= 0;
    } else {
        won = std::all_of(m_AimInfos.begin(), m_AimInfos.end(), [](const auto& slot) { return slot.second->isDone; });
    }
    if (!won) return false;
    if (m_LevelType == kLevelMoveLimit && m_LeftSteps > 0) {
        DataHandle::getInstance()->setBestCost(m_CurLevel, m_UsedSteps);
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
    const bool failed = (m_LevelType == kLevelTimeLimit && m_LeftTime <= 0) ||
                        (m_LevelType == kLevelMoveLimit && m_LeftSteps <= 0);
    if (!failed) return false;
    addNoMoreMoveNode();
    stopBoard();
    m_IsGameOver = true;
    if (m_LogicLayer) m_LogicLayer->stopTipTimer();
    return true;
}

void GamePlayLayer::recordCost() {
    if (m_LevelType == kLevelMoveLimit) {
        DataHandle::getInstance()->setBestCost(m_CurLevel, m_UsedSteps);
    } else if (m_LevelType == kLevelTimeLimit) {
        DataHandle::getInstance()->setBestCost(m_CurLevel, static_cast<int>(m_UsedTime));
    }
}

void GamePlayLayer::stopBoard() {
    if (m_LogicLayer) m_LogicLayer->unscheduleUpdate();
}

bool GamePlayLayer::isStarMarkLit(int mark) const {
    const engine::Sprite* marks[3] = {xing01, xing02, xing03};
    return mark >= 1 && mark <= 3 && !marks[mark - 1]->isVisible();
}

GamePlayLayer::PlayState GamePlayLayer::getPlayState() const {
    if (m_IsWon) return PlayState::Won;
    if (m_NoMoreNode || m_FailedNode) return PlayState::OutOfMoves;
    if (m_IsSuperTime || m_IsGameOver) return PlayState::SuperStarTime;
    return PlayState::Playing;
}
