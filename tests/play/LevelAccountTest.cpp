// The level's account without a scene: goal counting and its double scoring, the progress
// measure, the stars, moves and seconds, the boss's life and the verdict's tests.
#include <gtest/gtest.h>

#include "data/GameDefine.h"
#include "shell/LevelAccount.h"

namespace {

// Type 3 limits the moves, type 2 the seconds, and type 1 has no limit. `limit` is read by that
// type, and a `bossType` of 0 means no boss.
LevelInfo level(int type, int limit, std::vector<LevelInfo::TargetInfo> goals, int bossType = 0,
                int bossLife = 0) {
    LevelInfo info;
    info.type = type;
    info.stepLimit = limit;
    info.targets = std::move(goals);
    info.bossType = bossType;
    info.bossLife = bossLife;
    return info;
}

TEST(LevelAccountTest, ColourGoalCountedThreeAtATimeScoresTheLastBatchesTwice) {
    LevelAccount account(level(3, 20, {{TASK_COLOR_1, 10, 0}}));
    struct Row {
        int count;
        int scoreGain;
        int bonus;
        bool reached;
    };
    // The rows build on one account, so their order matters. Each unit gives 50 and each bonus
    // unit 50 more: going from 6 to 9 has a bonus of 2, so 3 x 50 + 2 x 50 = 250, and from 9 to 12
    // all three count twice, which gives 300.
    const Row rows[] = {
        {3, 150, 0, false}, {6, 150, 0, false}, {9, 250, 2, false}, {12, 300, 3, true}};
    for (const Row& row : rows) {
        // The score adds up over the rows, so each row compares the gain and not the total.
        const int before = account.score();
        const LevelAccount::Credit credit = account.creditGoal(TASK_COLOR_1, 3, 0);
        EXPECT_EQ(credit.slot, 1);
        EXPECT_EQ(account.goal(1).curCount, row.count);
        EXPECT_EQ(credit.bonus, row.bonus) << row.count;
        EXPECT_EQ(account.score() - before, row.scoreGain) << row.count;
        EXPECT_EQ(credit.reached, row.reached) << row.count;
    }
    EXPECT_TRUE(account.goal(1).isDone);
    // Counting goes on past the goal, and "reached" is reported once.
    EXPECT_FALSE(account.creditGoal(TASK_COLOR_1, 1, 0).reached);
    EXPECT_EQ(account.goal(1).curCount, 13);
}

TEST(LevelAccountTest, GoalNotOnThePanelStillScoresFiftyAUnit) {
    LevelAccount account(level(3, 20, {{TASK_COLOR_1, 10, 0}, {TASK_BAR_COL_FIX, 4, 2}}));
    // Slot 0 says that no goal took the units. They still score 4 x 50 = 200, without a bonus.
    const LevelAccount::Credit other = account.creditGoal(TASK_COLOR_2, 4, 0);
    EXPECT_EQ(other.slot, 0);
    EXPECT_EQ(account.score(), 200);
    // A colour blocker of another colour than the goal's is not that goal.
    EXPECT_EQ(account.creditGoal(TASK_BAR_COL_FIX, 1, 3).slot, 0);
    // Type and subtype must both match: the goal was made with subtype 2, so 3 is turned away and
    // 2 is credited to the second slot.
    EXPECT_EQ(account.creditGoal(TASK_BAR_COL_FIX, 1, 2).slot, 2);
    EXPECT_EQ(account.goal(2).curCount, 1);
    EXPECT_EQ(account.slotOf(TASK_NONE, 0), 0);  // empty slots hold no goal
}

TEST(LevelAccountTest, ProgressMeasuresTheColourGoalsInItsFourBands) {
    LevelAccount account(level(3, 20, {{TASK_COLOR_1, 10, 0}, {TASK_BAR_FIX, 3, 0}}));
    EXPECT_EQ(account.progressFill(), 0.0);
    // With a goal of 10, the fill reaches 25 at the goal, 55 at one and a half times, 90 at 1.8
    // times and nearly 100 at twice. Inside the first band it follows the share, so 5 of 10 gives
    // 12.5.
    const std::pair<int, double> steps[] = {
        {5, 12.5}, {10, 25.0}, {15, 55.0}, {18, 90.0}, {20, 99.99999}};
    for (const auto& [counted, fill] : steps) {
        // The count is set and not added to, so each step stands by itself.
        account.goal(1).curCount = counted;
        EXPECT_NEAR(account.progressFill(), fill, 1e-4) << counted;
    }
    // The band widths are single-precision differences: twice the goal is just under full.
    EXPECT_LT(account.progressFill(), 100.0);
    account.goal(2).curCount = 3;  // not a colour goal
    EXPECT_NEAR(account.progressFill(), 99.99999, 1e-4);
    // On a level without limit the fill is the plain share.
    LevelAccount open(level(1, 0, {{TASK_COLOR_2, 8, 0}}));
    open.goal(1).curCount = 6;
    // 6 of 8 is 75 percent. On a level with a limit the same share would still lie in the first
    // band, below 25.
    EXPECT_DOUBLE_EQ(open.progressFill(), 75.0);
    // No colour goal: nothing to measure.
    EXPECT_EQ(LevelAccount(level(3, 20, {{TASK_BAR_FIX, 3, 0}})).progressFill(), 0.0);
}

TEST(LevelAccountTest, StarsFollowTheColourGoalsExceeded) {
    struct Row {
        int type;
        bool boss;
        int counted;
        int total;
        int stars;
    };
    // One star needs the whole goal, two need 1.5 times and three 1.8 times: 35 of 20 is 1.75 and
    // stays at two, while 36 gives three. A level without limit, a boss level and a level with no
    // colour total give three stars whatever was counted.
    const Row rows[] = {
        {3, false, 9, 10, 0},  {3, false, 10, 10, 1}, {3, false, 14, 10, 1}, {3, false, 15, 10, 2},
        {3, false, 16, 10, 2}, {3, false, 17, 10, 2}, {3, false, 18, 10, 3}, {2, false, 18, 10, 3},
        {3, false, 29, 20, 1}, {3, false, 30, 20, 2}, {3, false, 36, 20, 3}, {3, false, 35, 20, 2},
        {1, false, 0, 10, 3},  {3, true, 0, 10, 3},   {3, false, 0, 0, 3},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(LevelAccount::starsFor(row.type, row.boss, row.counted, row.total), row.stars)
            << "type " << row.type << " boss " << row.boss << " " << row.counted << "/"
            << row.total;
    }
    LevelAccount account(level(3, 20, {{TASK_COLOR_1, 10, 0}, {TASK_COLOR_2, 10, 0}}));
    // The colour goals are added together before the stars are judged, so the surplus of one lifts
    // the other: 20 + 10 of 10 + 10 is 1.5 times, though the second goal is only just met.
    account.goal(1).curCount = 20;
    account.goal(2).curCount = 10;
    EXPECT_EQ(account.stars(), 2);  // 30 of 20
}

TEST(LevelAccountTest, MovesAndSecondsCountOnlyOnTheirKindOfLevel) {
    LevelAccount moves(level(3, 2, {{TASK_COLOR_1, 5, 0}}));
    // The return value says whether the level counts that kind of limit. The refused subTime()
    // leaves the account as it was, so one move remains.
    EXPECT_TRUE(moves.subMove());
    EXPECT_FALSE(moves.subTime(1.0f));
    EXPECT_FALSE(moves.outOfLimit());
    moves.subMove();
    EXPECT_TRUE(moves.outOfLimit());
    EXPECT_EQ(moves.usedSteps(), 2);
    EXPECT_EQ(moves.cost(), 2);
    // Moves can be added after the limit was reached, and the level is then no longer out of
    // moves.
    moves.addMoves(5);
    EXPECT_EQ(moves.leftSteps(), 5);
    EXPECT_FALSE(moves.outOfLimit());

    LevelAccount clock(level(2, 60, {{TASK_COLOR_1, 5, 0}}));
    EXPECT_FALSE(clock.subMove());
    EXPECT_EQ(clock.shownSeconds(), 60);
    // The two roundings differ: the time shown is rounded up, from 9.3 to 10, while the cost is
    // rounded down, from 50.7 to 50.
    clock.subTime(50.7f);
    EXPECT_EQ(clock.shownSeconds(), 10);  // 9.3 s left, rounded up
    EXPECT_EQ(clock.cost(), 50);          // whole seconds used
    clock.subTime(20.0f);
    EXPECT_EQ(clock.leftTime(), 0.0f);  // never below 0
    EXPECT_TRUE(clock.outOfLimit());

    LevelAccount open(level(1, 0, {{TASK_COLOR_1, 5, 0}}));
    EXPECT_FALSE(open.outOfLimit());
    // A level without limit has nothing to measure a cost by, and -1 marks that.
    EXPECT_EQ(open.cost(), -1);
}

TEST(LevelAccountTest, EmptySlotsAreDoneAndTheGoalsDecideTheWin) {
    LevelAccount account(level(3, 20, {{TASK_COLOR_1, 3, 0}}));
    // Slots 2 to 4 have no goal and start as done, so the one real goal, 3 of a colour, decides
    // the verdict.
    for (int slot = 2; slot <= 4; ++slot) EXPECT_TRUE(account.goal(slot).isDone);
    EXPECT_FALSE(account.goalsMet());
    account.creditGoal(TASK_COLOR_1, 3, 0);
    EXPECT_TRUE(account.goalsMet());
}

TEST(LevelAccountTest, BossLosesLifeByTheWeightOfWhatHitsIt) {
    struct Row {
        const char* what;
        int damage;
        int lifeLeft;
    };
    // bossLife 100: a fixed blocker (weight 5), a coated piece (2), a goal piece of value 2 (1 x
    // 2).
    const Row rows[] = {
        {"fixed blocker", 5, 95}, {"coated piece", 2, 98}, {"value-2 piece", 1 * 2, 98}};
    for (const Row& row : rows) {
        // Each row gets a fresh boss, so the damages do not add up. With a full life of 100, the
        // percentage equals the life left.
        LevelAccount account(level(3, 20, {{TASK_COLOR_1, 10, 0}}, 1, 100));
        EXPECT_TRUE(account.hitBoss(row.damage));
        EXPECT_EQ(account.bossLife(), row.lifeLeft) << row.what;
        EXPECT_FLOAT_EQ(account.bossLifePercent(), static_cast<float>(row.lifeLeft)) << row.what;
        EXPECT_FALSE(account.goalsMet());
    }
    LevelAccount account(level(3, 20, {{TASK_COLOR_1, 10, 0}}, 2, 5));
    // A hit of 7 on a life of 5 stops at 0, so the life does not go negative.
    EXPECT_TRUE(account.hitBoss(7));
    EXPECT_EQ(account.bossLife(), 0);
    EXPECT_TRUE(account.isBossDead());
    EXPECT_EQ(account.bossLifePercent(), 0.0f);
    EXPECT_TRUE(account.goalsMet());  // the goals play no part
    // A dead boss refuses the hit, and the return value tells the caller so.
    EXPECT_FALSE(account.hitBoss(3));
    EXPECT_EQ(account.bossLife(), 0);
    // The score for a hit is credited by its own call, 100 for each unit. The total of exactly 200
    // also shows that hitBoss() added no score.
    account.creditBossHit(2);
    EXPECT_EQ(account.score(), 200);
}

}  // namespace
