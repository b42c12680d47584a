// The lab's bot: the swaps it considers are exactly those the board takes, its figures, and
// one played run of each policy through the real board.
#include <array>

#include "BoardTestSupport.h"
#include "BotFigures.h"
#include "BotPlayer.h"
#include "StartCheck.h"

namespace boardtest {
namespace {

class BotTest : public BoardTest {};

// Every swap the bot lists is taken by the board; every other neighbour swap is refused.
TEST_F(BotTest, ItsSwapsAreTheOnesTheBoardTakes) {
    const Grid cells = {
        "a b c d e a b c",
        "b c d e a b c d",
        "c d e a b c d e",
        "a a b a c d e a",
        "b c d e a b c d",
        "c d 1 e b c d e",
        "d e a b c d e a",
        "e a b c d e a b",
        "a b c d e a b c",
    };
    open(cells, makeRules({1, 2, 3, 4, 5}), 1, {}, false);
    frames(40);
    const std::vector<CellGrid::Move> swaps = BotPlayer::validSwaps(StartCheck::gridOf(board()));
    ASSERT_FALSE(swaps.empty());
    const std::set<CellGrid::Move> listed(swaps.begin(), swaps.end());
    for (int row = 2; row < 7; ++row) {  // the rows round the blocker and the near lines
        for (int col = 0; col < 8; ++col) {
            for (const auto& [dr, dc] : {std::pair{1, 0}, std::pair{0, 1}}) {
                if (row + dr > 8 || col + dc > 7) continue;
                const CellGrid::Move move{{row, col}, {row + dr, col + dc}};
                open(cells, makeRules({1, 2, 3, 4, 5}), 1, {}, false);
                frames(40);
                drag(row, col, row + dr, col + dc);
                const bool taken = board().getLastSwapOutcome() == GameLogicLayer::SwapOutcome::Accepted;
                EXPECT_EQ(taken, listed.count(move) == 1) << row << "," << col << " +" << dr << "," << dc;
            }
        }
    }
}

TEST(BotFiguresTest, MeansOverWinsAndLossesAndTheBestFivePercent) {
    std::vector<BotPlayer::Outcome> runs(40);
    for (int i = 0; i < 30; ++i) runs[static_cast<std::size_t>(i)] = {true, i % 10, 1 + i % 3, 1.0, 10, false};
    for (int i = 30; i < 40; ++i) runs[static_cast<std::size_t>(i)] = {false, 0, 0, 0.5, 20, false, {5, 0, i % 2, 0}};
    const BotFigures figures = BotFigures::of(3, runs);
    EXPECT_DOUBLE_EQ(figures.winRate, 0.75);
    EXPECT_NEAR(figures.winLow, 0.5980, 1e-4);  // Wilson's 95 % interval of 30 in 40
    EXPECT_NEAR(figures.winHigh, 0.8581, 1e-4);
    EXPECT_EQ(figures.starRuns, (std::array<int, 4>{0, 10, 10, 10}));
    EXPECT_EQ(figures.medianStars(), 2);
    EXPECT_EQ(figures.movesLeftWon.size(), 30u);
    EXPECT_EQ(figures.shortRuns, (std::array<int, 4>{10, 0, 5, 0}));
    EXPECT_EQ(figures.shortUnits, (std::array<int, 4>{50, 0, 5, 0}));
    EXPECT_DOUBLE_EQ(figures.movesLeft, 4.5);
    EXPECT_DOUBLE_EQ(figures.stars, 2.0);
    EXPECT_DOUBLE_EQ(figures.lostProgress, 0.5);
    EXPECT_DOUBLE_EQ(figures.best5MovesLeft, 9.0);  // the best 2 of 40 runs: 9 and 9
    // The bot command's --json line carries the interval, the wins by stars and the lost runs
    // by goal slot.
    const std::string line = figures.json();
    EXPECT_NE(line.find("\"win_low\":0.598"), std::string::npos) << line;
    EXPECT_NE(line.find("\"win_high\":0.858"), std::string::npos) << line;
    EXPECT_NE(line.find("\"star_runs\":[0,10,10,10]"), std::string::npos) << line;
    EXPECT_NE(line.find("\"short_runs\":[10,0,5,0]}"), std::string::npos) << line;
}

TEST(BotFiguresTest, AllRunsWonOrLostStayInsideTheInterval) {
    const BotFigures none = BotFigures::of(3, std::vector<BotPlayer::Outcome>(20));
    EXPECT_EQ(none.winLow, 0.0);
    EXPECT_NEAR(none.winHigh, 0.161, 1e-3);
    EXPECT_EQ(none.medianStars(), 0);
    std::vector<BotPlayer::Outcome> won(20, BotPlayer::Outcome{true, 3, 3, 1.0, 10, false, {}});
    EXPECT_NEAR(BotFigures::of(3, won).winLow, 0.839, 1e-3);
    EXPECT_EQ(BotFigures::of(3, won).winHigh, 1.0);
}

TEST_F(BotTest, EachPolicyPlaysALevelToItsVerdict) {
    for (const char* name : {"greedy", "goal", "random", "hint"}) {
        SCOPED_TRACE(name);
        const auto policy = BotPlayer::policyNamed(name);
        ASSERT_TRUE(policy);
        EXPECT_STREQ(BotPlayer::nameOf(*policy), name);
        BoardDriver driver;
        BotPlayer player(*policy, 5);
        const BotPlayer::Outcome outcome = player.play(driver, 1, 5);
        EXPECT_FALSE(outcome.stuck);
        EXPECT_GT(outcome.movesMade, 0);
        if (*policy == BotPlayer::Policy::Greedy) {
            EXPECT_TRUE(outcome.won);  // the first level is one a greedy player wins
            EXPECT_GT(outcome.movesLeft, 0);
        }
        if (!outcome.won) {
            EXPECT_GT(outcome.shortBy[0], 0);  // the first level's one goal was not met
        }
        EXPECT_TRUE(driver.log().empty()) << driver.log().front();
    }
    EXPECT_FALSE(BotPlayer::policyNamed("smart"));
}

}  // namespace
}  // namespace boardtest
