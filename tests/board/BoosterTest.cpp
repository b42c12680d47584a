// Boosters on the board: arming, cancelling, committing, and what each one hits.
#include "BoardTestSupport.h"
#include "board/BorderNode.h"

namespace boardtest {
namespace {

// Drives boosters through the real board: a test fills the stock, opens a grid, arms a booster,
// touches a cell and then checks pieces, removal counts and stock. Stock has to be given before
// arming, and each check depends on how far frames have been run. The single-hit and value
// boosters are followed until their effect ends, while the sweeps are checked as spent right after
// the touch. Parameterised fixtures share this setup to run one scenario over several targets or
// tools.
class BoosterTest : public BoardTest {
protected:
    void giveStock() {
        // Relies on the tool values being contiguous from TOOL_HIT to TOOL_COLUMN. Each gets 3
        // units, so a later stock of 2 means exactly one was spent and 3 means none.
        for (int tool = TOOL_HIT; tool <= TOOL_COLUMN; ++tool) DataHandle::getInstance()->addToolCount(static_cast<ToolType>(tool), 3);
    }
    int stock(int tool) { return DataHandle::getInstance()->getToolCount(static_cast<ToolType>(tool)); }
};

TEST_F(BoosterTest, ArmingAnotherSwitchesAndCancellingSpendsNothing) {
    giveStock();
    open(withFiller(kPlayable), makeRules({1, 2, 3, 4, 5, 6}));
    board().useTool(TOOL_HIT);
    EXPECT_TRUE(board().getToolSelected());
    EXPECT_TRUE(board().getBorderNode()->isEffectVisible());
    EXPECT_FALSE(board().isTipTimerRunning());
    board().useTool(TOOL_ROW);
    EXPECT_EQ(board().getArmedTool(), TOOL_ROW);
    frames(30);  // the cycle waits while a booster is armed
    EXPECT_FALSE(board().didLastCycleRest());
    EXPECT_TRUE(board().useToolCancel());
    // The second cancel returns false because the first already disarmed the booster.
    EXPECT_FALSE(board().useToolCancel());
    EXPECT_FALSE(board().getBorderNode()->isEffectVisible());
    EXPECT_TRUE(board().isTipTimerRunning());
    EXPECT_EQ(stock(TOOL_HIT), 3);
    EXPECT_EQ(stock(TOOL_ROW), 3);
}

TEST_F(BoosterTest, TouchBesideThePiecesCancels) {
    giveStock();
    open(withFiller(kPlayable), makeRules({1, 2, 3, 4, 5, 6}));
    board().useTool(TOOL_HIT);
    driver().touchDown(7, 7);  // a cell outside the shape
    driver().touchUp(7, 7);
    EXPECT_FALSE(board().getToolSelected());
    board().useTool(TOOL_COLOR);
    // Sent straight to the dispatcher because the driver's touches name a cell, and this point
    // lies on none.
    engine::Director::instance().eventDispatcher().touchBegan(1, {5, 5});  // off the board
    engine::Director::instance().eventDispatcher().touchEnded(1, {5, 5});
    EXPECT_FALSE(board().getToolSelected());
    EXPECT_EQ(stock(TOOL_HIT), 3);
    EXPECT_EQ(stock(TOOL_COLOR), 3);
}

struct BoosterHitRow {
    const char* name;
    const char* target;  // what stands in (1,4)
    bool spent;
    // When the piece stays, the test also requires the same object in the cell, so a replacement
    // of the right type would still fail.
    int after;  // MapType left in (1,4); -1: the piece was removed
};

class HitTest : public BoosterTest, public ::testing::WithParamInterface<BoosterHitRow> {};

TEST_P(HitTest, SingleHitBooster) {
    const BoosterHitRow& row = GetParam();
    giveStock();
    open(withFiller(kPlayable + " 1,4=" + row.target), makeRules({1, 2, 3, 4, 5, 6}));
    ASSERT_FALSE(play().hasShownNoPossibleHint());
    // Taken before arming, so that the piece found after the hit can be compared by identity.
    Snapshot before = snapshot();
    board().useTool(TOOL_HIT);
    driver().touchDown(1, 4);
    driver().touchUp(1, 4);
    while (board().getToolSelected()) frames(1);  // committed when the effect has played
    EXPECT_EQ(stock(TOOL_HIT), row.spent ? 2 : 3);
    if (row.after < 0) {
        EXPECT_EQ(board().getRemovalCount(), 1);
    } else {
        EXPECT_EQ(at(1, 4), before.at(std::make_pair(1, 4)).get());
        EXPECT_EQ(at(1, 4)->getMapType(), row.after);
    }
}

const BoosterHitRow kBoosterHitRows[] = {
    {"ordinary_piece_is_removed", "b", true, -1},
    {"loose_blocker_of_two_lives_loses_one", "2", true, 1},
    {"fixed_blocker_loses_a_life", "6", true, 5},
    {"colour_blocker_does_not_change_but_the_unit_is_spent", "38", true, 38},
    {"coated_piece_loses_its_coat", "10", true, 28},
    {"collectible_cancels", "32", false, 32},
};
// The row names become part of the test names, so they must be unique and use only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Boosters, HitTest, ::testing::ValuesIn(kBoosterHitRows),
                         [](const ::testing::TestParamInfo<BoosterHitRow>& info) { return std::string(info.param.name); });

// While a single-hit or value booster plays its effect, neither the tray nor the back key can
// switch or cancel it: the booster applied is the one spent.
class PendingCommitTest : public BoosterTest, public ::testing::WithParamInterface<ToolType> {};

TEST_P(PendingCommitTest, ArmingAndCancellingWaitForTheCommit) {
    const ToolType applied = GetParam();
    // Always differs from the applied tool: TOOL_HIT is paired with TOOL_VALUE, and TOOL_VALUE
    // with TOOL_HIT.
    const ToolType other = applied == TOOL_HIT ? TOOL_VALUE : TOOL_HIT;
    giveStock();
    open(withFiller(kPlayable), makeRules({1, 2, 3, 4, 5, 6}, {{TASK_COLOR_2, 99}}));
    board().useTool(applied);
    driver().touchDown(1, 4);
    driver().touchUp(1, 4);
    ASSERT_TRUE(board().hasToolEffect());
    // Moves into the effect without outlasting it; once it had ended, arming the other booster
    // would be legitimate.
    frames(5);
    board().useTool(other);
    EXPECT_FALSE(board().useToolCancel());
    EXPECT_EQ(board().getArmedTool(), applied);
    bool rested = false;
    while (board().hasToolEffect()) {
        frames(1);
        // The effect is asked for again after the frame, because the frame that ends it may also
        // let the cycle rest. Only a rest during the effect counts.
        rested = rested || (board().didLastCycleRest() && board().hasToolEffect());
    }
    EXPECT_FALSE(rested);
    EXPECT_FALSE(board().getToolSelected());
    EXPECT_EQ(stock(applied), 2);
    EXPECT_EQ(stock(other), 3);
}

INSTANTIATE_TEST_SUITE_P(Boosters, PendingCommitTest, ::testing::Values(TOOL_HIT, TOOL_VALUE),
                         [](const ::testing::TestParamInfo<ToolType>& info) {
                             return std::string(info.param == TOOL_HIT ? "single_hit" : "value");
                         });

TEST_F(BoosterTest, LayeredBackgroundLosesOneLayerPerPassAndCountsAtTheLast) {
    giveStock();
    Grid backgrounds(9, ". . . . . . . .");
    // Grid lines run from the top row 8 down, so index 8 - 1 is row 1, and the fifth entry puts
    // the background at (1,4).
    backgrounds[8 - 1] = ". . . . 23 . . .";
    open(withFiller(kPlayable), makeRules({1, 2, 3, 4, 5, 6}, {{TASK_LAYER_BG, 2}}), 1, backgrounds);
    DataHandle::getInstance()->addToolCount(TOOL_HIT, 3);
    const int expected[3][2] = {{22, 0}, {21, 0}, {0, 1}};  // MapType left (0: gone), goal count
    for (const auto& [mapType, counted] : expected) {
        board().useTool(TOOL_HIT);
        driver().touchDown(1, 4);  // the piece over the background
        driver().touchUp(1, 4);
        // Settling lets a new piece reach (1,4), which the next pass needs as its target.
        ASSERT_TRUE(driver().settle());
        const auto& left = board().getBackgrounds();
        if (mapType == 0) {
            EXPECT_TRUE(left.empty());
        } else {
            ASSERT_EQ(left.size(), 1u);
            EXPECT_EQ(left[0]->getMapType(), mapType);
        }
        EXPECT_EQ(play().getAimInfo(1)->curCount, counted);
    }
}

TEST_F(BoosterTest, RowSweepHitsEachBlockerOnceAndFiresOverlays) {
    giveStock();
    open(withFiller(kPlayable + " 2,3=5 2,5=5"), makeRules({1, 2, 3, 4, 5, 6}));
    ASSERT_FALSE(play().hasShownNoPossibleHint());
    // Placed by hand in the swept row, so the sweep must set it off and clear column 4 as well.
    board().addToolItem(2, 4, COMBO_V);
    Snapshot before = snapshot();
    board().useTool(TOOL_ROW);
    driver().touchDown(2, 0);
    driver().touchUp(2, 0);
    EXPECT_EQ(stock(TOOL_ROW), 2);  // spent at once
    ASSERT_TRUE(board().getToolRunning());
    while (board().getToolRunning()) frames(1);  // the sweep's final pass; nothing has fallen yet
    EXPECT_EQ(at(2, 3)->getMapType(), 4);  // two fixed blockers of 2 lives: 1 life each
    EXPECT_EQ(at(2, 5)->getMapType(), 4);
    // Row 2 but its blockers (4 pieces) and column 4 of the overlay that fired (4 more).
    EXPECT_EQ(board().getRemovalCount(), 8);
    // Lies outside both row 2 and column 4, so it must be the same piece, unmoved.
    EXPECT_EQ(at(1, 2), before.at(std::make_pair(1, 2)).get());
    EXPECT_FALSE(board().getToolRunning());
    EXPECT_TRUE(board().getOverlays().empty());
}

TEST_F(BoosterTest, ColumnSweepClearsTheColumn) {
    giveStock();
    open(withFiller(kPlayable + " 1,4=5"), makeRules({1, 2, 3, 4, 5, 6}));
    Snapshot before = snapshot();
    board().useTool(TOOL_COLUMN);
    driver().touchDown(3, 4);
    driver().touchUp(3, 4);
    while (board().getToolRunning()) frames(1);
    EXPECT_EQ(stock(TOOL_COLUMN), 2);
    EXPECT_EQ(at(1, 4)->getMapType(), 4);
    // Five rows less the blocker at (1,4) leave 4, so the sweep must pass the blocker to reach row
    // 0.
    EXPECT_EQ(board().getRemovalCount(), 4);  // the column but its blocker
    EXPECT_EQ(at(0, 0), before.at(std::make_pair(0, 0)).get());
}

TEST_F(BoosterTest, ColourBoosterTakesEveryPieceOfTheTouchedKind) {
    giveStock();
    open(withFiller(kPlayable + " 1,4=5"), makeRules({1, 2, 3, 4, 5, 6}));
    moves("tool:4,1,4");  // a blocker: cancelled
    EXPECT_EQ(stock(TOOL_COLOR), 3);
    EXPECT_EQ(driver().log().size(), 1u);
    // Counted before the booster runs, since the removal changes the board; the expected figure
    // then follows the grid actually opened.
    int fruits3 = 0;
    for (int r = 0; r < 5; ++r)
        for (int c = 0; c < 6; ++c) fruits3 += at(r, c)->getMapType() == MAP_FRUIT_3 ? 1 : 0;
    board().useTool(TOOL_COLOR);
    driver().touchDown(0, 0);  // a "c" piece
    driver().touchUp(0, 0);
    EXPECT_EQ(stock(TOOL_COLOR), 2);
    while (board().getToolRunning()) frames(1);
    EXPECT_EQ(board().getRemovalCount(), fruits3);
}

TEST_F(BoosterTest, ValueBoosterRaisesGoalPiecesUntilTheNextSwap) {
    giveStock();
    open(withFiller(kPlayable + " 0,5=a"), makeRules({1, 2, 3, 4, 5, 6}, {{TASK_COLOR_1, 99}}));
    // The script gives tool, row and column. The touch lands on (0,1), yet the piece checked is
    // the goal piece at (0,5).
    moves("tool:3,0,1");
    EXPECT_EQ(stock(TOOL_VALUE), 2);
    auto* goalPiece = dynamic_cast<SwapItem*>(at(0, 5));
    ASSERT_TRUE(goalPiece);
    EXPECT_EQ(goalPiece->getEqualValue(), 2);
    EXPECT_TRUE(goalPiece->getValueBadge()->isVisible());
    EXPECT_EQ(at(0, 0)->getEqualValue(), 1);  // not a goal piece
    // This swap must leave the piece at (0,5) out of its match, because the pointer to it is read
    // again afterwards.
    drag(3, 2, 2, 2);
    ASSERT_TRUE(untilMarked());
    EXPECT_EQ(goalPiece->getEqualValue(), 1);
}

}  // namespace
}  // namespace boardtest
