// Touch handling: selecting, tap-tap and drag swaps, refused swaps and their timing.
#include "BoardTestSupport.h"

namespace boardtest {
namespace {

// Row 2 is matched by moving (3,2) down; (1,4) holds a loose blocker, (0,4) an encased piece
// and (0,5) a fixed blocker.
const std::string kBoard = "2,0=a 2,1=a 2,2=b 3,2=a 1,4=2 0,4=15 0,5=5";

class TouchTest : public BoardTest {
protected:
    void SetUp() override {
        BoardTest::SetUp();
        open(withFiller(kBoard), makeRules({1, 2, 3, 4, 5, 6}));
        ASSERT_FALSE(play().hasShownNoPossibleHint());
    }
    void tap(int row, int col) {
        driver().touchDown(row, col);
        driver().touchUp(row, col);
    }
    bool markerShown(int row, int col) {
        auto* piece = dynamic_cast<SwapItem*>(at(row, col));
        return piece && piece->isSelected();
    }
};

TEST_F(TouchTest, TapThenTapOnANeighbourSwaps) {
    tap(3, 2);
    EXPECT_EQ(board().getSelectedItem(), at(3, 2));
    EXPECT_TRUE(markerShown(3, 2));
    tap(2, 2);
    EXPECT_EQ(board().getLastSwapOutcome(), GameLogicLayer::SwapOutcome::Accepted);
    EXPECT_EQ(play().getLeftSteps(), 19);
    EXPECT_FALSE(board().getCanTouch());
}

TEST_F(TouchTest, PieceKeptFromAnAcceptedSwapNeedsANewTapToSwap) {
    tap(2, 2);  // the "b"
    tap(3, 2);  // accepted: the "a" coming down makes the line; the "b" stays selected
    ASSERT_EQ(board().getLastSwapOutcome(), GameLogicLayer::SwapOutcome::Accepted);
    ASSERT_TRUE(driver().settle());
    ASSERT_EQ(play().getLeftSteps(), 19);
    ItemSp* kept = board().getSelectedItem();
    ASSERT_TRUE(kept);  // not removed: still the anchor for the cascade
    int row = -1;
    int col = -1;
    for (auto [dr, dc] : {std::pair{1, 0}, {0, 1}, {0, -1}, {-1, 0}}) {
        ItemSp* next = at(kept->getRow() + dr, kept->getCol() + dc);
        if (next && next->canSwitch()) {
            row = kept->getRow() + dr;
            col = kept->getCol() + dc;
            break;
        }
    }
    ASSERT_GE(row, 0);
    board().resetSwapOutcome();
    tap(row, col);
    EXPECT_EQ(board().getLastSwapOutcome(), GameLogicLayer::SwapOutcome::None);
    EXPECT_EQ(play().getLeftSteps(), 19);
    EXPECT_EQ(board().getSelectedItem(), at(row, col));
    EXPECT_TRUE(markerShown(row, col));
}

TEST_F(TouchTest, DiagonalTapMovesTheSelection) {
    ItemSp* first = at(3, 2);
    tap(3, 2);
    tap(2, 3);
    EXPECT_EQ(board().getSelectedItem(), at(2, 3));
    EXPECT_FALSE(dynamic_cast<SwapItem*>(first)->isSelected());
    EXPECT_EQ(board().getLastSwapOutcome(), GameLogicLayer::SwapOutcome::None);
}

TEST_F(TouchTest, WhatCanBeSelected) {
    tap(0, 4);  // encased
    EXPECT_EQ(board().getSelectedItem(), nullptr);
    tap(0, 5);  // fixed blocker
    EXPECT_EQ(board().getSelectedItem(), nullptr);
    tap(1, 4);  // loose blocker
    EXPECT_EQ(board().getSelectedItem(), at(1, 4));
    tap(6, 6);  // outside the shape: a none piece cannot be selected
    EXPECT_EQ(board().getSelectedItem(), nullptr);
}

TEST_F(TouchTest, DragWithinTheCellOrPastTheNeighbourDoesNothing) {
    driver().touchDown(3, 2);
    const engine::Vec2 own = board().getMapBoxPosByRowCol(3, 2) + engine::Vec2{20, 10};
    engine::Director::instance().eventDispatcher().touchMoved(1, own);
    driver().touchMove(1, 2);  // two cells down
    driver().touchUp(1, 2);
    EXPECT_EQ(board().getLastSwapOutcome(), GameLogicLayer::SwapOutcome::None);
    EXPECT_EQ(play().getLeftSteps(), 20);
}

TEST_F(TouchTest, OneDragMakesOneSwapAttemptAtMost) {
    driver().touchDown(2, 3);
    driver().touchMove(2, 4);  // no line: refused, the touch is used up
    EXPECT_EQ(board().getLastSwapOutcome(), GameLogicLayer::SwapOutcome::NoLine);
    board().resetSwapOutcome();
    driver().touchMove(3, 3);
    driver().touchUp(3, 3);
    EXPECT_EQ(board().getLastSwapOutcome(), GameLogicLayer::SwapOutcome::None);
}

TEST_F(TouchTest, RefusedSwapGoesThereAndBackInPointFourSeconds) {
    ItemSp* first = at(2, 3);
    ItemSp* second = at(2, 4);
    const engine::Vec2 p1 = first->position();
    const engine::Vec2 p2 = second->position();
    driver().touchDown(2, 3);
    driver().touchMove(2, 4);
    driver().touchUp(2, 4);
    EXPECT_EQ(board().getLastSwapOutcome(), GameLogicLayer::SwapOutcome::NoLine);
    EXPECT_EQ(at(2, 3), first);  // the board array is back at once
    seconds(0.2f);
    EXPECT_EQ(first->position(), p2);
    EXPECT_EQ(second->position(), p1);
    seconds(0.2f);
    EXPECT_EQ(first->position(), p1);
    EXPECT_EQ(second->position(), p2);
    EXPECT_EQ(board().getSelectedItem(), nullptr);
    EXPECT_EQ(play().getLeftSteps(), 20);
}

TEST_F(TouchTest, SwapThatMakesALineOnlyForThePartnerIsAccepted) {
    moves("swap:2,2,up");  // the "b" moves up; the "a" coming down makes the line
    EXPECT_TRUE(driver().log().empty());
    EXPECT_EQ(play().getLeftSteps(), 19);
}

TEST_F(TouchTest, SwappedPiecesRemovedByTheirLinesAreNotKeptAsSelectionOrPartner) {
    // Both swapped pieces end in a line: row 2 takes the "a", row 3 the "b".
    open(withFiller("2,0=a 2,1=a 2,2=b 3,2=a 3,0=b 3,1=b"), makeRules({1, 2, 3, 4, 5, 6}));
    drag(3, 2, 2, 2);
    ASSERT_EQ(board().getLastSwapOutcome(), GameLogicLayer::SwapOutcome::Accepted);
    ASSERT_TRUE(driver().settle());
    for (int r = 0; r < 9; ++r)
        for (int c = 0; c < 8; ++c) {
            if (!at(r, c)) continue;
            EXPECT_NE(at(r, c), board().getSwapPartner()) << r << "," << c;
            EXPECT_NE(at(r, c), board().getSelectedItem()) << r << "," << c;
        }
}

TEST_F(TouchTest, NoTouchIsClaimedOnceTheVerdictIsTaken) {
    moves("swap:3,2,down");
    // Out of moves for the test: the play layer took the verdict and stops the board.
    while (play().getLeftSteps() > 0) play().subMove();
    driver().settle();
    EXPECT_EQ(play().getPlayState(), GamePlayLayer::PlayState::OutOfMoves);
    moves("tap:2,2");
    ASSERT_EQ(driver().log().size(), 1u);
    EXPECT_NE(driver().log()[0].find("the level is over"), std::string::npos);
    EXPECT_FALSE(board().onTouchBegan(*std::make_unique<engine::Touch>()));
}

}  // namespace
}  // namespace boardtest
