// The play scene's back key in each of its states, the settings button during super star time
// and the settings dialog's quit.
#include "ResultsTestSupport.h"

namespace resultstest {
namespace {

class BackKeyTest : public ResultsTest {
protected:
    [[nodiscard]] bool settingsShown() const { return layer()->isSettingShowing(); }
};

TEST_F(BackKeyTest, DoesNothingWhileTheTutorialRuns) {
    // Level 1 on a fresh store: its first-play tutorial comes up when the board's opening ends.
    start(1);
    play("until scene GamePlayLayer\nuntil rest");
    ASSERT_NE(layer()->getLogicLayer()->getTutorialLayer(), nullptr);
    play("back\nwait 0.5");
    EXPECT_FALSE(settingsShown());
    EXPECT_EQ(dialogs(), "");
}

TEST_F(BackKeyTest, ClosesTheGemShopFirst) {
    startLevel(1);
    layer()->addGemsNode();
    play("until rest\nback\nuntil rest");
    EXPECT_EQ(dialogs(), "");
    EXPECT_FALSE(settingsShown());
}

TEST_F(BackKeyTest, OnTheOfferEndsTheLevel) {
    startLevel(1);
    runOutOfMoves();
    play("back\nuntil dialog FailedNode\nuntil rest");
    EXPECT_EQ(dialogs(), "FailedNode");
    EXPECT_EQ(lives(), 4);
}

TEST_F(BackKeyTest, DoesNothingDuringSuperStarTimeAndNeitherDoesTheSettingsButton) {
    startLevel(1);
    creditGoals(1.0);
    play("wait 2.5");
    ASSERT_TRUE(layer()->getIsSuperTime());
    play("back\nwait 0.5");
    EXPECT_FALSE(settingsShown());
    layer()->touchSettingBtn(nullptr);
    play("wait 0.5");
    EXPECT_FALSE(settingsShown());
}

TEST_F(BackKeyTest, OnTheWonDialogGoesHomeKeepingTheWin) {
    startLevel(1);
    winOnLastMove();
    play("back\nuntil scene GameLevelLayer");
    EXPECT_EQ(lives(), 5);
    EXPECT_EQ(storeKey("result1"), "1");
}

TEST_F(BackKeyTest, OnTheLostDialogGoesHomeWithoutASecondLife) {
    startLevel(1);
    loseLevel();
    play("back\nuntil scene GameLevelLayer");
    EXPECT_EQ(lives(), 4);
}

TEST_F(BackKeyTest, CancelsASelectedBoosterBeforeItOpensTheSettings) {
    startLevel(1);
    layer()->getLogicLayer()->useTool(TOOL_HIT);
    ASSERT_TRUE(layer()->getLogicLayer()->getToolSelected());
    play("back\nuntil rest");
    EXPECT_FALSE(layer()->getLogicLayer()->getToolSelected());
    EXPECT_FALSE(settingsShown());
    play("back\nuntil dialog SettingNode\nuntil rest\nback\nuntil rest");
    EXPECT_FALSE(settingsShown()) << "a third press closes it again";
}

TEST_F(BackKeyTest, QuittingThroughTheSettingsCostsALife) {
    startLevel(1);
    play("back\nuntil dialog SettingNode\nuntil rest\ntap touchQuitBtn\nuntil scene GameLevelLayer");
    EXPECT_EQ(lives(), 4);
}

// The goals are met and the completed banner is up: the quit closes the settings, and the win
// still comes and is recorded, at no life.
TEST_F(BackKeyTest, QuittingAWonLevelIsRefused) {
    startLevel(1);
    creditGoals(1.0);
    spendAllMoves();
    play("wait 0.1\nback\nuntil dialog SettingNode 1\nwait 0.35\ntap touchQuitBtn\nuntil dialog SucceedNode 10");
    EXPECT_EQ(scene(), "GamePlayLayer");
    EXPECT_EQ(lives(), 5);
    EXPECT_EQ(storeKey("result1"), "1");
}

}  // namespace
}  // namespace resultstest
