// Special overlays: they belong to cells, fire when the piece in their cell is marked, and
// fire each other.
#include "BoardTestSupport.h"

namespace boardtest {
namespace {

class OverlayTest : public BoardTest {};

// Row 2 is matched by dragging (3,2) down: a a [b] then a comes down into (2,2).
const char* kRowMatch = "2,0=a 2,1=a 2,2=b 3,2=a";

TEST_F(OverlayTest, StripeOverlaysAreGlowsAddedToThePiece) {
    open(withFiller(kRowMatch), makeRules({1, 2, 3, 4, 5, 6}));
    const std::pair<int, engine::BlendMode> rows[] = {{COMBO_H, engine::BlendMode::Additive},
                                                      {COMBO_V, engine::BlendMode::Additive},
                                                      {COMBO_HV, engine::BlendMode::Additive},
                                                      {COMBO_COLOR, engine::BlendMode::Alpha}};
    int col = 0;
    for (auto [mode, blend] : rows) {
        ToolSp* overlay = board().addToolItem(4, col++, mode);
        ASSERT_TRUE(overlay) << mode;
        EXPECT_EQ(overlay->blendMode(), blend) << mode;
    }
}

TEST_F(OverlayTest, RowClearerInAMatchedCellHitsTheWholeRow) {
    open(withFiller(kRowMatch), makeRules({1, 2, 3, 4, 5, 6}));
    board().addToolItem(2, 1, COMBO_H);
    drag(3, 2, 2, 2);
    ASSERT_TRUE(untilMarked());
    EXPECT_EQ(markedCells(), cellList("2,0 2,1 2,2 2,3 2,4 2,5"));
    // The fired overlay went with the same pass.
    EXPECT_TRUE(board().getOverlays().empty());
}

TEST_F(OverlayTest, FiringIsRecursiveAndBlockersReactAsToHits) {
    open(withFiller(std::string(kRowMatch) + " 2,4=5 2,5=38"), makeRules({1, 2, 3, 4, 5, 6}));
    board().addToolItem(2, 1, COMBO_H);
    board().addToolItem(2, 3, COMBO_V);  // in the fired row: its column goes too
    drag(3, 2, 2, 2);
    ASSERT_TRUE(untilMarked());
    EXPECT_EQ(markedCells(), cellList("2,0 2,1 2,2 2,3 0,3 1,3 3,3 4,3"));
    EXPECT_EQ(at(2, 4)->getMapType(), 4);   // a fixed blocker of 2 lives loses one
    EXPECT_EQ(at(2, 5)->getMapType(), 38);  // a colour blocker does not change
}

TEST_F(OverlayTest, CrossClearsColumnThenRow) {
    open(withFiller(kRowMatch), makeRules({1, 2, 3, 4, 5, 6}));
    board().addToolItem(2, 0, COMBO_HV);
    drag(3, 2, 2, 2);
    ASSERT_TRUE(untilMarked());
    EXPECT_EQ(markedCells(), cellList("0,0 1,0 2,0 3,0 4,0 2,1 2,2 2,3 2,4 2,5"));
}

TEST_F(OverlayTest, SwapMovesThePieceNotTheOverlay) {
    open(withFiller(kRowMatch), makeRules({1, 2, 3, 4, 5, 6}));
    board().addToolItem(3, 2, COMBO_V);  // on the piece that is dragged away
    drag(3, 2, 2, 2);
    ASSERT_TRUE(untilMarked());
    EXPECT_EQ(markedCells(), cellList("2,0 2,1 2,2"));
    ToolSp* overlay = board().getToolSpByRowCol(3, 2);
    ASSERT_TRUE(overlay);
    EXPECT_FALSE(overlay->getIsNeedRemove());
    EXPECT_EQ(at(3, 2)->getMapType(), MAP_FRUIT_2);  // the piece that moved in lies under it
}

TEST_F(OverlayTest, ColourOverlayTakesEveryPieceOfTheMapTypeUnderIt) {
    open(withFiller("2,0=w 2,1=w 2,2=w 4,4=w 0,5=w 3,3=7 1,1=7"), makeRules({1, 2, 3, 4, 5, 6, 7}), 1, {}, false);
    board().addToolItem(2, 1, COMBO_COLOR);
    ASSERT_TRUE(untilMarked());
    EXPECT_EQ(markedCells(), cellList("2,0 2,1 2,2 4,4 0,5"));
    EXPECT_EQ(at(3, 3)->getMapType(), 7);  // coated pieces are another MapType
}

TEST_F(OverlayTest, ColourOverlayOverABlockerMarksNothing) {
    open(withFiller(std::string(kRowMatch) + " 1,4=5"), makeRules({1, 2, 3, 4, 5, 6}));
    ToolSp* overlay = board().addToolItem(1, 4, COMBO_COLOR);
    board().markSwapRemoveByTool(overlay);
    EXPECT_TRUE(overlay->getIsNeedRemove());
    EXPECT_TRUE(markedCells().empty());
}

TEST_F(OverlayTest, ASecondOverlayForTheSameCellIsNotMade) {
    open(withFiller(kRowMatch), makeRules({1, 2, 3, 4, 5, 6}));
    ToolSp* first = board().addToolItem(1, 1, COMBO_COLOR);
    ToolSp* second = board().addToolItem(1, 1, COMBO_HV);
    EXPECT_EQ(first, second);
    ASSERT_EQ(board().getOverlays().size(), 1u);
    EXPECT_EQ(board().getOverlays().front()->getToolMode(), COMBO_COLOR);
    ASSERT_TRUE(first->getFlash() == nullptr);
    ToolSp* row = board().addToolItem(1, 2, COMBO_H);
    ASSERT_TRUE(row->getFlash());
    EXPECT_EQ(row->getFlash()->parent(), board().getBoardNode());
}

TEST_F(OverlayTest, BonusMarksAreRowOrColumnClearersAtRandom) {
    open(withFiller(kRowMatch), makeRules({1, 2, 3, 4, 5, 6}));
    int rows = 0;
    int columns = 0;
    for (int col = 0; col < 6; ++col) {
        for (int row = 0; row < 5; ++row) {
            board().addCandyMark(at(row, col));
            const int mode = overlayAt(row, col);
            ASSERT_TRUE(mode == COMBO_H || mode == COMBO_V);
            (mode == COMBO_H ? rows : columns)++;
        }
    }
    EXPECT_GT(rows, 5);
    EXPECT_GT(columns, 5);
    board().addCandyMark(nullptr);
    EXPECT_EQ(board().getOverlays().size(), 30u);
    EXPECT_TRUE(board().removeLeftTool());  // fires the first one
    EXPECT_TRUE(board().getOverlays().front()->getIsNeedRemove());
}

}  // namespace
}  // namespace boardtest
