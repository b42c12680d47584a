/*
 * Keeps the running state of one level and derives the bar, the stars and the verdict from it on
 * demand. The constructor copies limits, goals and boss life out of the level; play then feeds in
 * moves, seconds, goal credits and boss hits. The level type decides which limit is counted, and
 * the goal slots feed both the verdict and the colour totals behind the bar and stars.
 */
#include "shell/LevelAccount.h"

#include <algorithm>
#include <cmath>

#include "data/GameDefine.h"

LevelAccount::LevelAccount(const LevelInfo& level)
    : m_LevelType(level.type),
      m_BossType(level.bossType),
      m_BossLife(level.bossLife),
      m_BossFullLife(level.bossLife) {
    if (m_LevelType == kTimeLimit) m_LeftTime = static_cast<float>(level.stepLimit);
    if (m_LevelType == kMoveLimit) m_LeftSteps = level.stepLimit;
    const std::size_t goals = std::min<std::size_t>(level.targets.size(), kSlots);
    for (std::size_t i = 0; i < goals; ++i) {
        m_Goals[i].taskType = level.targets[i].taskType;
        m_Goals[i].taskCount = level.targets[i].taskCount;
        m_Goals[i].subType = level.targets[i].subType;
    }
    // Empty slots start as done, so goalsMet() waits only for slots that hold a goal.
    for (GoalCount& slot : m_Goals) slot.isDone = slot.taskType == TASK_NONE;
}

bool LevelAccount::subMove() {
    if (m_LevelType != kMoveLimit) return false;
    --m_LeftSteps;
    ++m_UsedSteps;
    return true;
}

bool LevelAccount::subTime(float dt) {
    if (m_LevelType != kTimeLimit) return false;
    m_LeftTime -= dt;
    m_UsedTime += dt;
    if (m_LeftTime <= 0) m_LeftTime = 0;
    return true;
}

int LevelAccount::shownSeconds() const {
    // Rounding up keeps the clock from showing 0 while time remains: 0.1 seconds shows as 1.
    return static_cast<int>(std::ceil(m_LeftTime));
}

int LevelAccount::slotOf(int task, int subType) const {
    if (task == TASK_NONE) return 0;
    for (int slot = 1; slot <= kSlots; ++slot) {
        const GoalCount& g = goal(slot);
        if (g.taskType == task && g.subType == subType) return slot;
    }
    return 0;
}

LevelAccount::Credit LevelAccount::creditGoal(int task, int count, int subType) {
    Credit credit;
    credit.slot = slotOf(task, subType);
    if (credit.slot != 0) {
        GoalCount& g = goal(credit.slot);
        // Counting comes first because isReached() reads the new total. With a goal of 10 and
        // batches of 3, the fourth batch brings the count to 12, has a bonus of 3 and scores 150 +
        // 150. Later batches find isDone set, so `reached` is reported once per goal.
        credit.bonus = g.countUnits(count);
        if (g.isReached() && !g.isDone) {
            g.isDone = true;
            credit.reached = true;
        }
    }
    m_Score += count * kPointsPerUnit + credit.bonus * kPointsPerUnit;
    return credit;
}

bool LevelAccount::hitBoss(int damage) {
    if (m_IsBossDead) return false;
    const int life = m_BossLife - damage;
    // Excess damage is dropped: life 5 hit for 8 ends at 0, not -3.
    if (life < 1) {
        m_BossLife = 0;
        m_IsBossDead = true;
    } else {
        m_BossLife = life;
    }
    return true;
}

float LevelAccount::bossLifePercent() const {
    if (m_BossFullLife <= 0) return 0;
    return static_cast<float>(m_BossLife * 100) / static_cast<float>(m_BossFullLife);
}

int LevelAccount::colourTotal() const {
    int total = 0;
    for (const GoalCount& g : m_Goals) {
        if (isColourTask(g.taskType)) total += g.taskCount;
    }
    return total;
}

int LevelAccount::colourCounted() const {
    int counted = 0;
    for (const GoalCount& g : m_Goals) {
        if (isColourTask(g.taskType)) counted += g.curCount;
    }
    return counted;
}

double LevelAccount::progressFill() const {
    const int total = colourTotal();
    const int counted = colourCounted();
    if (total <= 0) return 0;  // no colour goals: nothing to measure
    const float c = static_cast<float>(counted);
    const float t = static_cast<float>(total);
    // Without a limit the bar is the plain share of the goals, so 20 of 40 gives 50.
    if (m_LevelType == kNoLimit) return c / t * 100.0f;
    // The thresholds are double products, the widths of the bands single-precision
    // differences (2.0 - 1.8 is 0.20000005): the bar is just under full at twice the goals.
    if (c >= 1.8 * t) return 90.0 + (c - 1.8 * t) * 10.0 / ((2.0f - 1.8f) * t);
    if (c >= 1.5 * t) return 55.0 + (c - 1.5 * t) * 35.0 / ((1.8f - 1.5f) * t);
    if (counted < total) return c * 25.0f / t;
    return 25.0 + (c - t) * 30.0 / (0.5f * t);
}

int LevelAccount::stars() const {
    return starsFor(m_LevelType, isBossLevel(), colourCounted(), colourTotal());
}

int LevelAccount::starsFor(int levelType, bool bossLevel, int counted, int total) {
    if (levelType == kNoLimit || bossLevel) return 3;
    const float c = static_cast<float>(counted);
    const float t = static_cast<float>(total);
    // For a total of 40, a count of 39 earns no star, 40 one, 60 two and 72 three.
    if (c >= 1.8f * t) return 3;
    if (c >= 1.5f * t) return 2;
    if (counted >= total) return 1;
    return 0;
}

bool LevelAccount::goalsMet() const {
    if (isBossLevel()) return m_BossLife <= 0;
    return std::all_of(m_Goals.begin(), m_Goals.end(), [](const GoalCount& g) { return g.isDone; });
}

bool LevelAccount::outOfLimit() const {
    if (m_LevelType == kTimeLimit) return m_LeftTime <= 0;
    if (m_LevelType == kMoveLimit) return m_LeftSteps <= 0;
    return false;
}

int LevelAccount::cost() const {
    if (m_LevelType == kMoveLimit) return m_UsedSteps;
    // Part seconds are cut off: 12.9 used seconds cost 12.
    if (m_LevelType == kTimeLimit) return static_cast<int>(m_UsedTime);
    return -1;
}
