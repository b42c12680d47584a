// The lab's bot: the swaps it considers are exactly those the board takes, its figures, and
// one played run through the real board.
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
    for (int i = 30; i < 40; ++i) runs[static_cast<std::size_t>(i)] = {false, 0, 0, 0.5, 20, false};
    const BotFigures figures = BotFigures::of(3, runs);
    EXPECT_DOUBLE_EQ(figures.winRate, 0.75);
    EXPECT_DOUBLE_EQ(figures.movesLeft, 4.5);
    EXPECT_DOUBLE_EQ(figures.stars, 2.0);
    EXPECT_DOUBLE_EQ(figures.lostProgress, 0.5);
    EXPECT_DOUBLE_EQ(figures.best5MovesLeft, 9.0);  // the best 2 of 40 runs: 9 and 9
}

TEST_F(BotTest, PlaysALevelToItsVerdict) {
    BoardDriver driver;
    BotPlayer player(BotPlayer::Policy::Greedy, 5);
    const BotPlayer::Outcome outcome = player.play(driver, 1, 5);
    EXPECT_FALSE(outcome.stuck);
    EXPECT_TRUE(outcome.won);  // the first level is one a greedy player wins
    EXPECT_GT(outcome.movesLeft, 0);
    EXPECT_TRUE(driver.log().empty()) << driver.log().front();
}

}  // namespace
}  // namespace boardtest
