// Super star time: moves left turn into row and column overlays, five at most per step, after
// every overlay already on the board has gone off.
#include "BoardTestSupport.h"

namespace boardtest {
namespace {

// Dragging (3,2) down matches three "a": the goal of three "a" is met with that move. A second
// move (dragging (1,5) down) stays on the board, so no reshuffle comes in between.
const std::string kPlayableWithBlues = "2,0=a 2,1=a 2,2=b 3,2=a 0,3=b 0,4=b 1,5=b";

class SuperStarTest : public BoardTest {
protected:
    void openWithMoves(int moves) {
        open(withFiller(kPlayableWithBlues), makeRules({1, 2, 3, 4, 5, 6}, {{TASK_COLOR_1, 3}}, moves));
        ASSERT_FALSE(play().hasShownNoPossibleHint());
    }
    // Steps until super star time has begun (its banner has gone).
    void untilSuperTime() {
        for (int i = 0; i < 600 && !play().getIsSuperTime(); ++i) frames(1);
        ASSERT_TRUE(play().getIsSuperTime());
    }
    // The moves left each time a flight of stars has landed, until the level is won.
    std::vector<int> starSteps() {
        std::vector<int> steps;
        bool flying = board().getSuperStarRunning();
        for (int i = 0; i < 6000 && play().getPlayState() != GamePlayLayer::PlayState::Won; ++i) {
            frames(1);
            const bool now = board().getSuperStarRunning();
            if (flying && !now) steps.push_back(play().getLeftSteps());
            flying = now;
        }
        return steps;
    }
};

TEST_F(SuperStarTest, BoosterArmedAfterTheVerdictIsIgnored) {
    DataHandle::getInstance()->addToolCount(TOOL_ROW, 3);
    openWithMoves(4);
    drag(3, 2, 2, 2);
    for (int i = 0; i < 600 && !play().getIsGameOver(); ++i) frames(1);
    ASSERT_TRUE(play().getIsGameOver());
    board().useTool(TOOL_ROW);  // during the banner, before the veil
    EXPECT_FALSE(board().getToolSelected());
    EXPECT_TRUE(driver().settle());
    EXPECT_EQ(play().getPlayState(), GamePlayLayer::PlayState::Won);
    EXPECT_EQ(DataHandle::getInstance()->getToolCount(TOOL_ROW), 3);
}

TEST_F(SuperStarTest, MovesAreSpentWhenNoPieceCanTakeAStar) {
    Grid cells(9, ". . . . . . . .");
    cells[8] = "6 6 6 . . . . .";  // blockers only
    open(cells, makeRules({1, 2, 3, 4}, {}, 3), 1, {}, false);
    board().startSuperStarTime();
    EXPECT_EQ(play().getLeftSteps(), 0);
    EXPECT_FALSE(board().getSuperStarRunning());
}

TEST_F(SuperStarTest, ThreeMovesLeftBecomeThreeOverlays) {
    openWithMoves(4);
    drag(3, 2, 2, 2);
    untilSuperTime();
    EXPECT_TRUE(board().getSuperStarRunning());
    // The stars spend their moves 0.15 s apart, the first one at once.
    EXPECT_EQ(play().getLeftSteps(), 2);
    std::vector<std::uint64_t> spent{driver().framesRun()};
    for (int left = play().getLeftSteps(); spent.size() < 3 && driver().framesRun() < 100000;) {
        frames(1);
        if (play().getLeftSteps() < left) {
            left = play().getLeftSteps();
            spent.push_back(driver().framesRun());
        }
    }
    ASSERT_EQ(spent.size(), 3u);
    // Counting the step that started them as the first: steps 1, 9 and 18 (0, 0.15, 0.3 s).
    EXPECT_EQ(spent[1] - spent[0], 8u);
    EXPECT_EQ(spent[2] - spent[0], 17u);
    while (board().getSuperStarRunning()) frames(1);
    EXPECT_EQ(play().getLeftSteps(), 0);
    ASSERT_EQ(board().getOverlays().size(), 3u);
    std::set<std::pair<int, int>> cells;
    for (const auto& overlay : board().getOverlays()) {
        EXPECT_TRUE(overlay->getToolMode() == COMBO_H || overlay->getToolMode() == COMBO_V);
        cells.insert({overlay->getRow(), overlay->getCol()});
    }
    EXPECT_EQ(cells.size(), 3u);
    EXPECT_TRUE(driver().settle());
    EXPECT_EQ(play().getPlayState(), GamePlayLayer::PlayState::Won);
    EXPECT_TRUE(play().hasSucceedNode());
    EXPECT_TRUE(board().getOverlays().empty());
}

TEST_F(SuperStarTest, TwelveMovesGoInRoundsOfFive) {
    openWithMoves(13);
    drag(3, 2, 2, 2);
    untilSuperTime();
    EXPECT_EQ(starSteps(), (std::vector<int>{7, 2, 0}));
    EXPECT_EQ(play().getPlayState(), GamePlayLayer::PlayState::Won);
}

TEST_F(SuperStarTest, OverlaysOnTheBoardGoOffBeforeAnyStar) {
    openWithMoves(6);
    board().addToolItem(0, 5, COMBO_H);
    board().addToolItem(4, 4, COMBO_V);
    drag(3, 2, 2, 2);
    untilSuperTime();
    // The first bonus steps fire the overlays (and any their cascades leave); no move is spent
    // while one is left.
    for (int i = 0; i < 6000 && play().getLeftSteps() == 5; ++i) {
        const bool overlaysLeft = !board().getOverlays().empty();
        frames(1);
        if (play().getLeftSteps() < 5) {
            EXPECT_FALSE(overlaysLeft);
        }
    }
    EXPECT_LT(play().getLeftSteps(), 5);
}

// On four colours every fired overlay's cascade made about one new overlay, so the bonus of
// this level and seed fired overlays for minutes (past the driver's rest limit) and never
// spent its 21 moves.
TEST_F(SuperStarTest, CascadesOfTheBonusComeToAnEnd) {
    openLevel(5, 2654475361u);
    moves("swap:3,1,up;swap:1,2,right;swap:4,5,right;swap:4,5,right");
    EXPECT_TRUE(driver().log().empty()) << driver().log().front();
    EXPECT_EQ(play().getPlayState(), GamePlayLayer::PlayState::Won);
    EXPECT_EQ(play().getLeftSteps(), 0);
    EXPECT_TRUE(board().getOverlays().empty());
    EXPECT_LE(board().getBonusOverlaysEarned(), GameLogicLayer::kBonusOverlayBudget);
}

TEST_F(SuperStarTest, GoalsMetOnTheLastMoveWinWithoutBonus) {
    openWithMoves(1);
    drag(3, 2, 2, 2);
    EXPECT_TRUE(driver().settle());
    EXPECT_EQ(play().getPlayState(), GamePlayLayer::PlayState::Won);
    EXPECT_FALSE(play().getIsSuperTime());
    EXPECT_EQ(DataHandle::getInstance()->getLevelData(1).best, 1);
}

}  // namespace
}  // namespace boardtest
