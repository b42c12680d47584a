// The play layer's account as far as the board reports to it: goal slots, score, the
// progress bar, moves and time, and the verdict; and the press animations.
#include "BoardTestSupport.h"
#include "board/ActionHelper.h"

namespace boardtest {
namespace {

class PlayLayerTest : public BoardTest {};

TEST_F(PlayLayerTest, GoalCountsAndDoubleScoring) {
    open(withFiller(kPlayable), makeRules({1, 2, 3, 4, 5, 6}, {{TASK_COLOR_1, 10}}));
    const int expectedScore[] = {150, 300, 550, 850};  // bonus units 0, 0, 2, 3
    const int expectedCount[] = {3, 6, 9, 12};
    for (int i = 0; i < 4; ++i) {
        play().resetHudInfoAfterRemove(TASK_COLOR_1, 3, 0);
        EXPECT_EQ(play().getAimInfo(1)->curCount, expectedCount[i]);
        EXPECT_EQ(play().getScore(), expectedScore[i]);
    }
    EXPECT_TRUE(play().getAimInfo(1)->isDone);
    EXPECT_EQ(play().getAimInfo(1)->aimLa->string(), "12/10");
    play().resetHudInfoAfterRemove(TASK_BAR_FIX, 2, 0);  // not a goal of the level
    EXPECT_EQ(play().getScore(), 950);
}

TEST_F(PlayLayerTest, ProgressBarShowsOnlyItsFill) {
    open(withFiller(kPlayable), makeRules({1, 2, 3, 4, 5, 6}));
    ASSERT_TRUE(play().getProgressBarNode());
    ASSERT_TRUE(play().getProgressTimer());
    EXPECT_EQ(play().getProgressBarNode()->displayedOpacity(), 0);
    EXPECT_EQ(play().getProgressTimer()->parent(), play().getProgressBarNode());
    EXPECT_EQ(play().getProgressTimer()->displayedOpacity(), 255);
    EXPECT_TRUE(play().getProgressTimer()->isVisible());
}

TEST_F(PlayLayerTest, GoalSlotsAndTheirSubTypes) {
    open(withFiller(kPlayable), makeRules({1, 2, 3, 4, 5, 6}, {{TASK_BAR_COL_NOFIX, 4, 2}, {TASK_COLOR_3, 5}}));
    EXPECT_EQ(play().isTarget(TASK_BAR_COL_NOFIX, 2), 1);
    EXPECT_EQ(play().isTarget(TASK_BAR_COL_NOFIX, 0), 0);
    EXPECT_EQ(play().isTarget(TASK_COLOR_3, 0), 2);
    EXPECT_EQ(play().isTarget(TASK_NONE, 0), 0);  // not an empty slot
    EXPECT_EQ(play().isTarget(TASK_COLOR_4, 0), 0);
    EXPECT_TRUE(play().getAimInfo(3)->isDone);  // empty slots count as done
    EXPECT_FALSE(play().getAimInfo(3)->aimSp->isVisible());
    EXPECT_EQ(getAimImageName(TASK_BAR_COL_NOFIX, 2), "items/barrier/barColNofix2.png");
    EXPECT_EQ(getAimImageName(TASK_COLOR_3, 0), "items/swap/f1_3.png");
    EXPECT_EQ(getAimImageName(TASK_NONE, 0), "");
}

TEST_F(PlayLayerTest, ProgressBarMeasuresColourGoals) {
    open(withFiller(kPlayable), makeRules({1, 2, 3, 4, 5, 6}, {{TASK_COLOR_1, 10}, {TASK_BAR_FIX, 3}}));
    struct Step {
        int add;
        double fill;
        int litMarks;
    };
    const Step steps[] = {{5, 12.5, 0}, {5, 25.0, 1}, {5, 55.0, 2}, {3, 90.0, 3}, {2, 99.99999, 3}};
    for (const Step& step : steps) {
        play().resetHudInfoAfterRemove(TASK_COLOR_1, step.add, 0);
        EXPECT_NEAR(play().getProgressFill(), step.fill, 1e-3) << play().getAimInfo(1)->curCount;
        for (int mark = 1; mark <= 3; ++mark) EXPECT_EQ(play().isStarMarkLit(mark), mark <= step.litMarks);
    }
    EXPECT_LT(play().getProgressFill(), 100.0);  // 2.0 - 1.8 in single precision
    play().resetHudInfoAfterRemove(TASK_BAR_FIX, 1, 0);  // not a colour goal: the bar stays
    EXPECT_NEAR(play().getProgressFill(), 99.99999, 1e-3);
}

TEST_F(PlayLayerTest, MovesAreCountedAndRunningOutGivesTheVerdict) {
    open(withFiller(kPlayable), makeRules({1, 2, 3, 4, 5, 6}, {{TASK_COLOR_6, 99}}, 1));
    moves("swap:3,2,down");
    EXPECT_EQ(play().getLeftSteps(), 0);
    EXPECT_EQ(play().getUsedSteps(), 1);
    EXPECT_EQ(play().getPlayState(), GamePlayLayer::PlayState::OutOfMoves);
    EXPECT_TRUE(play().getIsGameOver());
    const std::uint64_t ran = board().lastUpdateFrame();
    frames(10);
    EXPECT_EQ(board().lastUpdateFrame(), ran);  // the board's cycle has stopped
}

TEST_F(PlayLayerTest, TimeLimitCountsDownWhileThePlayGoesOn) {
    open(withFiller(kPlayable), makeRules({1, 2, 3, 4, 5, 6}, {{TASK_COLOR_6, 99}}, 12, GamePlayLayer::kLevelTimeLimit));
    const float start = play().getLeftTime();
    EXPECT_LT(start, 12.0f);  // the board's opening took some time off already
    moves("wait:1.0");
    EXPECT_NEAR(play().getLeftTime(), start - 1.0f, 0.02f);
    moves("wait:12");
    EXPECT_EQ(play().getLeftTime(), 0.0f);
    EXPECT_EQ(play().getPlayState(), GamePlayLayer::PlayState::OutOfMoves);
}

// The boss dies while the removal it took is still falling into place: the verdict waits for
// the board's rest, then the level is won whatever the goal counts say.
TEST_F(PlayLayerTest, BossDefeatedMidCascadeWinsAtTheNextRest) {
    LevelInfo rules = makeRules({1, 2, 3, 4, 5, 6}, {{TASK_COLOR_1, 50}});
    rules.bossType = 1;
    rules.bossLife = 2;
    open(withFiller(kPlayable), rules);
    drag(3, 2, 2, 2);
    for (int i = 0; i < 600 && !play().getIsBossDead(); ++i) frames(1);
    ASSERT_TRUE(play().getIsBossDead());
    EXPECT_FALSE(driver().isAtRest());
    EXPECT_EQ(play().getPlayState(), GamePlayLayer::PlayState::Playing);
    EXPECT_EQ(play().getBossLife(), 0);
    EXPECT_EQ(play().getBossLifeBar()->percentage(), 0.0f);
    EXPECT_FALSE(play().getAimInfo(1)->isDone);  // the goal is far from met
    driver().settle();
    EXPECT_NE(play().getPlayState(), GamePlayLayer::PlayState::Playing);
    EXPECT_NE(play().getPlayState(), GamePlayLayer::PlayState::OutOfMoves);
}

TEST_F(PlayLayerTest, CoatedPieceCountsWhenItsCoatGoes) {
    open(withFiller("2,0=a 2,1=7 2,2=a 3,3=13 3,2=13 3,4=13"),
         makeRules({1, 2, 3, 4, 5, 6}, {{TASK_COATED, 3}, {TASK_ENCASED, 3}}), 1, {}, false);
    ASSERT_TRUE(untilMarked());
    EXPECT_EQ(play().getAimInfo(1)->curCount, 1);  // at once, without a flight
    EXPECT_EQ(play().getScore(), 50);
    driver().settle();
    EXPECT_EQ(play().getAimInfo(2)->curCount, 0);  // freed encased pieces count for nothing
}

TEST_F(PlayLayerTest, ColourBlockerCountsForTheGoalOfItsColour) {
    open(withFiller("2,0=b 2,1=b 2,2=b 3,1=37 1,2=43"),
         makeRules({1, 2, 3, 4, 5, 6}, {{TASK_BAR_COL_NOFIX, 5, 2}, {TASK_BAR_COL_FIX, 5, 3}}), 1, {}, false);
    driver().settle();
    EXPECT_EQ(play().getAimInfo(1)->curCount, 1);
    EXPECT_EQ(play().getAimInfo(2)->curCount, 0);  // the fixed one is of colour 2, the goal asks for 3
}

TEST_F(PlayLayerTest, LargeRemovalBringsUpThePraiseOncePerSwap) {
    Grid cells(9, "_ _ _ _ _ _ _ _");
    cells[8] = "a a a _ _ _ _ _";
    open(cells, makeRules({1, 2, 3, 4}), 3, {}, false);
    board().addToolItem(0, 1, COMBO_HV);  // row 0 and column 1: 16 pieces
    ASSERT_TRUE(untilMarked());
    EXPECT_GE(board().getRemovalCount(), 16);
    EXPECT_TRUE(board().getGreatShown());
}

TEST_F(PlayLayerTest, PressAnimationEndsWhereItStarted) {
    open(withFiller(kPlayable), makeRules({1, 2, 3, 4, 5, 6}), 1, {}, false);
    engine::RefPtr<engine::Node> button = engine::Node::create();
    button->setScale(0.8f, 1.2f);
    play().addChild(button);
    int calls = 0;
    ActionHelper::ButtonShake(button.get(), [&calls] { ++calls; });
    ActionHelper::ButtonShake(button.get(), [&calls] { ++calls; });  // dropped: one runs already
    EXPECT_EQ(button->numberOfRunningActions(), 1u);
    frames(6);  // 0.1 s: the first squash
    EXPECT_NEAR(button->scaleX(), 0.48f, 1e-4);
    EXPECT_NEAR(button->scaleY(), 1.68f, 1e-4);
    frames(15);
    EXPECT_FLOAT_EQ(button->scaleX(), 0.8f);
    EXPECT_FLOAT_EQ(button->scaleY(), 1.2f);
    EXPECT_EQ(calls, 1);
    button->setScale(2.0f);
    button->runAction(ActionHelper::getShakeAction(0.5f));
    frames(21);
    EXPECT_FLOAT_EQ(button->scale(), 0.5f);
    EXPECT_FLOAT_EQ(ActionHelper::getButtonAction()->duration(), 1.0f / 3.0f);
}

}  // namespace
}  // namespace boardtest
