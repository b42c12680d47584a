#pragma once

#include <array>
#include <cstdint>

#include "data/LevelInfo.h"
#include "shell/GoalCount.h"

// The level's account without any node: moves and seconds left and used, the four goal slots'
// counts, the score, the boss's life, the progress measure and the stars, and the verdict's
// two tests. The play layer keeps one and shows it; the result dialogs, the bot and the tests
// read it (or build one) without a scene. Plain value type; no I/O.
class LevelAccount {
public:
    static constexpr int kNoLimit = 1;
    static constexpr int kTimeLimit = 2;
    static constexpr int kMoveLimit = 3;
    static constexpr int kSlots = 4;
    static constexpr int kPointsPerUnit = 50;
    static constexpr int kBossPointsPerUnit = 100;

    // What crediting goal units did.
    struct Credit {
        int slot = 0;          // 1 to 4, or 0 when no slot holds the goal
        int bonus = 0;         // units that scored twice
        bool reached = false;  // the slot's goal became reached with this credit
    };

    LevelAccount() = default;
    // A fresh account for a level: its type and limit, its first four goals, its boss.
    explicit LevelAccount(const LevelInfo& level);

    // ---- moves and seconds
    // One move used; only move-limit levels count. Answers whether it counted.
    bool subMove();
    // `dt` seconds used; only time-limit levels count. The seconds left stop at 0.
    bool subTime(float dt);
    void addMoves(int moves) { m_LeftSteps += moves; }
    void addSeconds(float seconds) { m_LeftTime += seconds; }
    // The seconds left rounded up, as the clock shows them.
    [[nodiscard]] int shownSeconds() const;

    // ---- goals and score
    // The first slot 1 to 4 with this goal, or 0 (TASK_NONE is never a goal).
    [[nodiscard]] int slotOf(int task, int subType) const;
    // Credits `count` goal units of (task, subType) and scores them: 50 a unit, the bonus
    // units twice; a goal no slot holds still scores 50 a unit.
    Credit creditGoal(int task, int count, int subType);
    // A piece that reached the boss: 100 for each unit of its value.
    void creditBossHit(int value) { m_Score += value * kBossPointsPerUnit; }
    // Takes life from the boss; answers whether the life changed (not once it is dead).
    bool hitBoss(int damage);
    // The boss's life in per cent of its full life (0 when the level has no boss life).
    [[nodiscard]] float bossLifePercent() const;

    // ---- the measure of the colour goals
    // The progress bar's fill in per cent (may pass 100; 0 when the level has no colour goal).
    [[nodiscard]] double progressFill() const;
    // The won dialog's stars for this account.
    [[nodiscard]] int stars() const;
    // The won dialog's stars: 3 for counted >= 1.8 x total, 2 for >= 1.5 x, 1 for >= total
    // (these two compared in single precision), 1 for counted >= total (in integers), else 0;
    // type-1 and boss levels always 3, and so does a level without colour goals (0 >= 0 x 1.8).
    [[nodiscard]] static int starsFor(int levelType, bool bossLevel, int counted, int total);
    // Sum of needed and counted units over the colour goals (TaskType 1 to 6).
    [[nodiscard]] int colourTotal() const;
    [[nodiscard]] int colourCounted() const;

    // ---- the verdict's tests
    // Won: the boss's life is gone on a boss level, else every slot is done.
    [[nodiscard]] bool goalsMet() const;
    // Out of moves (type 3) or time (type 2); type 1 never runs out.
    [[nodiscard]] bool outOfLimit() const;
    // The cost the level records when won: moves used (type 3), whole seconds used (type 2),
    // nothing (-1) on type 1.
    [[nodiscard]] int cost() const;

    // ---- state
    [[nodiscard]] int levelType() const { return m_LevelType; }
    [[nodiscard]] int leftSteps() const { return m_LeftSteps; }
    [[nodiscard]] int usedSteps() const { return m_UsedSteps; }
    [[nodiscard]] float leftTime() const { return m_LeftTime; }
    [[nodiscard]] float usedTime() const { return m_UsedTime; }
    [[nodiscard]] int score() const { return m_Score; }
    [[nodiscard]] bool isBossLevel() const { return m_BossType != 0; }
    [[nodiscard]] int bossType() const { return m_BossType; }
    [[nodiscard]] int bossLife() const { return m_BossLife; }
    [[nodiscard]] int bossFullLife() const { return m_BossFullLife; }
    [[nodiscard]] bool isBossDead() const { return m_IsBossDead; }
    // Slot 1 to 4.
    [[nodiscard]] const GoalCount& goal(int slot) const {
        return m_Goals.at(static_cast<std::size_t>(slot - 1));
    }
    GoalCount& goal(int slot) { return m_Goals.at(static_cast<std::size_t>(slot - 1)); }

    // Direct setters for the play layer's set-up and for tests that start from a given state.
    void setLeftSteps(int steps) { m_LeftSteps = steps; }
    void setLeftTime(float seconds) { m_LeftTime = seconds; }
    void setScore(int score) { m_Score = score; }

private:
    int m_LevelType = 0;
    int m_LeftSteps = 0;
    int m_UsedSteps = 0;
    float m_LeftTime = 0;
    float m_UsedTime = 0;
    int m_Score = 0;
    int m_BossType = 0;
    int m_BossLife = 0;
    int m_BossFullLife = 0;
    bool m_IsBossDead = false;
    std::array<GoalCount, kSlots> m_Goals{};
};
