// The won and lost dialogs: the stars, what opening them writes into the store, the star pop-ins,
// the goal marks, where their buttons lead, the interstitial pacing and the rating request.
#include "ResultsTestSupport.h"
#include "engine/Log.h"
#include "scene/GameLevelScene.h"

namespace resultstest {
namespace {

// ---- the star rule, on goal slots alone

struct StarCase {
    const char* name;
    int levelType, bossType;
    std::vector<AimInfo> slots;
    int stars;
};

// Builds a colour or other goal with isDone derived from the counts. Counting past the need is
// allowed, and the star rule measures that surplus.
AimInfo goal(int task, int needed, int counted) {
    AimInfo aim;
    aim.taskType = task;
    aim.taskCount = needed;
    aim.curCount = counted;
    aim.isDone = counted >= needed;
    return aim;
}

// Stars follow counted over needed, summed over the colour goals: 1.0 gives one, 1.5 to 1.7 two,
// 1.8 three and anything short none. Goals of 20/10 and 10/10 make 30/20 = 1.5, so two stars. Type
// 8 goals are left out of the sum, and a win with no colour goals, no limit or a boss gets three.
const StarCase kStarCases[] = {
    {"met_exactly", 3, 0, {goal(2, 15, 15)}, 1},
    {"short_of_the_goal", 3, 0, {goal(2, 15, 14)}, 0},
    {"one_and_a_half", 3, 0, {goal(2, 10, 15)}, 2},
    {"sixty_per_cent_over", 3, 0, {goal(2, 10, 16)}, 2},
    {"just_under_one_point_eight", 3, 0, {goal(2, 10, 17)}, 2},
    {"one_point_eight", 3, 0, {goal(2, 15, 27)}, 3},
    {"summed_over_colour_goals", 3, 0, {goal(1, 10, 20), goal(3, 10, 10)}, 2},
    {"other_goals_do_not_count", 3, 0, {goal(2, 10, 10), goal(8, 10, 40)}, 1},
    {"no_colour_goals", 3, 0, {goal(8, 10, 10)}, 3},
    {"time_level_measured_too", 2, 0, {goal(6, 20, 30)}, 2},
    {"no_limit", 1, 0, {goal(2, 10, 10)}, 3},
    {"boss_level", 3, 2, {goal(2, 10, 0)}, 3},
};

class StarRuleTest : public ::testing::TestWithParam<StarCase> {};

TEST_P(StarRuleTest, CountsTheStarsOfAWin) {
    // The outcome stores pointers into this copy's slots, so the copy must outlive it and its
    // vector must not grow. Goal slots are numbered from 1, hence the shift by one.
    StarCase c = GetParam();
    DialogHost::LevelOutcome outcome{.level = 1, .levelType = c.levelType, .bossType = c.bossType, .slots = {}};
    for (std::size_t i = 0; i < c.slots.size(); ++i) outcome.slots[static_cast<int>(i) + 1] = &c.slots[i];
    EXPECT_EQ(SucceedNode::countStars(outcome), c.stars);
}

INSTANTIATE_TEST_SUITE_P(Cases, StarRuleTest, ::testing::ValuesIn(kStarCases),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- the won dialog

struct WinCase {
    const char* name;
    // How many times over the goals are credited before the last move; 1.5 means half as much
    // again as needed.
    double times;
    int stars;
};

class WonDialogTest : public ResultsTest, public ::testing::WithParamInterface<WinCase> {};

TEST_P(WonDialogTest, GoalsMetOnTheLastMoveWinWithTheirStars) {
    const WinCase& c = GetParam();
    startLevel(1);
    winOnLastMove(c.times);
    SucceedNode* won = layer()->getSucceedNode();
    EXPECT_EQ(layer()->getPlayState(), GamePlayLayer::PlayState::Won);
    EXPECT_EQ(won->getShownStars(), c.stars);
    EXPECT_EQ(storeKey("result1"), std::to_string(c.stars));
    EXPECT_EQ(storeKey("best1"), "20") << "every move was used";
    // Winning level 1 opens level 2 and moves the highest level reached along with it.
    EXPECT_EQ(storeKey("unlock2"), "true");
    EXPECT_EQ(storeKey("MaxLevelId"), "2");
    EXPECT_EQ(won->getScoreLabel()->string(), std::to_string(layer()->getScore()));
    EXPECT_EQ(won->getAimLabel(1)->string(), layer()->getAimInfo(1)->aimLa->string());
    EXPECT_EQ(lives(), 5) << "a win costs no life";
}

INSTANTIATE_TEST_SUITE_P(Cases, WonDialogTest,
                         ::testing::Values(WinCase{"met", 1.0, 1}, WinCase{"half_over", 1.5, 2},
                                           WinCase{"eighty_per_cent_over", 1.8, 3}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ResultsTest, TheStarsPopInOneAfterTheOtherWithTheirBurst) {
    startLevel(1);
    // Twice the need is above the 1.8 threshold, so all three stars are due.
    creditGoals(2.0);
    spendAllMoves();
    // Stops as soon as the dialog is there instead of waiting for rest, because at rest the
    // pop-ins would be over.
    play("until dialog SucceedNode 10");
    SucceedNode* won = layer()->getSucceedNode();
    // Counts afresh at each call. The waits add up, so the checks fall at 0, 0.3, 0.8 and 1.5
    // seconds after the dialog appears and expect 0, 1, 2 and 3 stars.
    auto shown = [&] {
        int count = 0;
        for (int k = 1; k <= 3; ++k) count += won->getStar(k)->isVisible();
        return count;
    };
    EXPECT_EQ(shown(), 0);
    play("wait 0.3");
    EXPECT_EQ(shown(), 1);
    play("wait 0.5");
    EXPECT_EQ(shown(), 2);
    play("wait 0.7");
    EXPECT_EQ(shown(), 3);
    play("wait 1");
    for (int k = 1; k <= 3; ++k) {
        EXPECT_EQ(won->getStar(k)->opacity(), 255);
        // The middle star is larger than its neighbours, so the pop-in has to end at each star's
        // own scale, not at a common one.
        EXPECT_FLOAT_EQ(won->getStar(k)->scaleX(), k == 2 ? 1.0f : 0.8f) << "back at the file's scale";
        EXPECT_EQ(won->getStar(k)->childrenCount(), 1u) << "the burst";
    }
}

struct NextCase {
    const char* name;
    bool nextOpenBefore;
};

class NextButtonTest : public ResultsTest, public ::testing::WithParamInterface<NextCase> {};

TEST_P(NextButtonTest, NextLeadsToTheMapWithTheAlreadyOpenFlag) {
    startLevel(1);
    // Has to come before the win, since the win itself opens level 2 and would hide the difference
    // between the two cases.
    if (GetParam().nextOpenBefore) DataHandle::getInstance()->unlock(2);
    winOnLastMove();
    EXPECT_EQ(layer()->getSucceedNode()->getNextWasOpen(), GetParam().nextOpenBefore);
    // Newly opened: the avatar walks there (the level becomes current), then its start dialog
    // opens; already open: the start dialog opens at once.
    play("tap touchNextBtn\nuntil scene GameLevelLayer\nuntil dialog NewLevelNode 10");
    ASSERT_NE(GameLevelLayer::getInstance(), nullptr);
    EXPECT_EQ(GameLevelLayer::getInstance()->getStartLevelNode()->getLevel(), 2);
    // In the already open case the current level stays 1 even though the start dialog on show is
    // for level 2.
    EXPECT_EQ(DataHandle::getInstance()->getLevelInd(), GetParam().nextOpenBefore ? 1 : 2);
    EXPECT_EQ(lives(), 5);
}

INSTANTIATE_TEST_SUITE_P(Cases, NextButtonTest,
                         ::testing::Values(NextCase{"newly_opened", false}, NextCase{"already_open", true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ResultsTest, RetryAfterAWinOffersTheSameLevelOnTheMap) {
    startLevel(1);
    winOnLastMove();
    play("tap touchRetryBtn\nuntil scene GameLevelLayer");
    // The win has opened level 2, but retrying must not advance the current level.
    EXPECT_EQ(DataHandle::getInstance()->getLevelInd(), 1);
}

TEST_F(ResultsTest, AWinSendsTheLeaderboardEventWithTheLevel) {
    startLevel(1);
    winOnLastMove();
    EXPECT_EQ(sentCount("\"GoogleSbLeader\""), 1);
    // The closing quote makes the match exact; without it level 10 or 12 would match as well.
    EXPECT_EQ(sentCount("\"info\":\"1\""), 1);
    EXPECT_EQ(sentCount("ShowStar"), 0) << "level 1 asks for no rating";
}

TEST_F(ResultsTest, AWinOfALevelThatAsksForARatingRequestsIt) {
    startLevel(20);
    winOnLastMove();
    EXPECT_EQ(sentCount("ShowStar"), 1);
}

TEST_F(ResultsTest, TheWonDialogBindsOnlyNodesOfTheRightKind) {
    startLevel(1);
    std::vector<std::string> errors;
    // The sink writes into the local vector by reference, so the previous sink must be back before
    // this test returns. The checks in between are EXPECTs, which carry on after a failure; an
    // ASSERT there would return early and leave a dangling reference behind.
    engine::log::Sink previous = engine::log::setSink([&](engine::log::Level level, std::string_view text) {
        if (level == engine::log::Level::Error) errors.emplace_back(text);
    });
    engine::RefPtr<SucceedNode> dialog = SucceedNode::create();
    engine::RefPtr<engine::Sprite> sprite = engine::Sprite::create();
    // A node of the wrong kind still counts as handled, but the member stays null and one error
    // names both the member and the dialog. A foreign target is turned down without logging, which
    // is why exactly one error is expected.
    EXPECT_TRUE(dialog->assignMember(dialog.get(), "n_ScoreLa", sprite.get())) << "the name is claimed";
    EXPECT_EQ(dialog->getScoreLabel(), nullptr);
    EXPECT_FALSE(dialog->assignMember(layer(), "n_ScoreLa", sprite.get())) << "another target's member";
    engine::log::setSink(previous);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("n_ScoreLa"), std::string::npos);
    EXPECT_NE(errors[0].find("SucceedNode"), std::string::npos);
}

// The last level, a boss level: three stars whatever the goals, no goal counts or ticks, and
// nothing beyond it opens; "next" offers it again.
TEST_F(ResultsTest, WinningTheLastLevelABossLevel) {
    startLevel(DataHandle::kLevelCount);
    // Taking all of the boss's remaining life meets the level's goal, so spending the moves then
    // leads to a win.
    layer()->subBossLife(layer()->getBossLife());
    spendAllMoves();
    play("until dialog SucceedNode 10\nuntil rest");
    SucceedNode* won = layer()->getSucceedNode();
    EXPECT_EQ(won->getShownStars(), 3);
    EXPECT_EQ(storeKey("result120"), "3");
    for (int slot = 1; slot <= 4; ++slot) EXPECT_FALSE(won->getAimLabel(slot)->isVisible()) << slot;
    EXPECT_EQ(storeKey("LastLevelWin"), "true");
    // An empty string means the key was not written: there is no level 121 to open.
    EXPECT_EQ(storeKey("unlock121"), "");
    EXPECT_NE(storeKey("MaxLevelId"), "121");
    play("tap touchNextBtn\nuntil scene GameLevelLayer");
    EXPECT_EQ(DataHandle::getInstance()->getLevelInd(), DataHandle::kLevelCount);
}

// ---- the lost dialog

TEST_F(ResultsTest, TheLostDialogCountsTheFailureTakesALifeAndMarksEachGoal) {
    startLevel(3);
    const AimInfo* blockers = layer()->getAimInfo(2);
    // Credits the second goal in full and leaves the first untouched, so the dialog has one
    // reached and one missed goal to mark.
    layer()->resetHudInfoAfterRemove(blockers->taskType, blockers->taskCount, blockers->subType);
    loseLevel();
    FailedNode* lost = layer()->getFailedNode();
    EXPECT_EQ(storeKey("FailedCount"), "1");
    EXPECT_EQ(lives(), 4);
    EXPECT_EQ(sentCount("showAdmobI"), 1) << "the lost dialog's own request; the paced one is not due yet";
    EXPECT_EQ(lost->getScoreLabel()->string(), std::to_string(layer()->getScore()));
    struct Mark {
        int slot;
        bool reached;
    };
    for (Mark mark : {Mark{1, false}, Mark{2, true}}) {
        engine::Sprite* picture = lost->getAimSprite(mark.slot);
        EXPECT_TRUE(picture->isVisible());
        // Both marks are children of the goal's picture, and exactly one of them may be visible.
        EXPECT_EQ(picture->childByTag(FailedNode::kReachedMarkTag)->isVisible(), mark.reached) << mark.slot;
        EXPECT_EQ(picture->childByTag(FailedNode::kMissedMarkTag)->isVisible(), !mark.reached) << mark.slot;
    }
    EXPECT_FALSE(lost->getAimSprite(3)->isVisible()) << "the level has two goals";
}

TEST_F(ResultsTest, HomeFromTheLostDialogCostsNoSecondLife) {
    startLevel(1);
    loseLevel();
    play("tap touchHomeBtn\nuntil scene GameLevelLayer");
    // The life went when the lost dialog opened, so leaving it must not take another: 5 becomes 4
    // and stays there.
    EXPECT_EQ(lives(), 4);
    // A loss writes no result for the level.
    EXPECT_EQ(storeKey("result1"), "");
}

TEST_F(ResultsTest, RetryAfterALossOffersTheLevelAgain) {
    startLevel(2);
    loseLevel();
    play("tap touchRetryBtn\nuntil scene GameLevelLayer");
    EXPECT_EQ(DataHandle::getInstance()->getLevelInd(), 2);
    EXPECT_EQ(lives(), 4);
}

TEST_F(ResultsTest, AWinAfterLossesClearsTheFailureCount) {
    startLevel(1);
    loseLevel();
    play("tap touchRetryBtn\nuntil scene GameLevelLayer");
    // Ends the first game before a new one starts on the same store. The failure count of 1 and
    // the lost life carry over, and the win then clears the count without giving the life back.
    m_game.reset();
    startLevel(1);
    EXPECT_EQ(DataHandle::getInstance()->getFailedCount(), 1);
    winOnLastMove();
    EXPECT_EQ(storeKey("FailedCount"), "0");
    EXPECT_EQ(lives(), 4);
}

// ---- the interstitial pacing, over the whole run of the program

struct PacingCase {
    const char* name;
    int level;
    // Running totals, not requests per win: {0, 1, 1} means that only the second win asked for an
    // interstitial, {1, 2, 3} that each one did.
    std::vector<int> requestsAfterEach;
};

class AdPacingTest : public ResultsTest, public ::testing::WithParamInterface<PacingCase> {};

TEST_P(AdPacingTest, ThreeWinsInOneRun) {
    const PacingCase& c = GetParam();
    int sentBefore = 0;
    for (std::size_t round = 0; round < c.requestsAfterEach.size(); ++round) {
        // Each round is a new game whose sent messages are counted from zero, so the totals are
        // added up here. The pacing itself carries on across games: on level 1 the second win
        // sends a request although the first did not.
        m_game.reset();
        startLevel(c.level);
        winOnLastMove();
        sentBefore += sentCount("showAdmobI");
        EXPECT_EQ(sentBefore, c.requestsAfterEach[round]) << "after win " << round + 1;
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, AdPacingTest,
                         ::testing::Values(PacingCase{"levels_up_to_ten", 1, {0, 1, 1}},
                                           PacingCase{"level_eleven", 11, {1, 2, 3}}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace resultstest
