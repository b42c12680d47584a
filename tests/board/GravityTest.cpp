// Gravity and refill: straight falls, slides round obstacles, new pieces and their spawn rows,
// collectibles leaving, drop weights and drop aims.
#include <limits>

#include "BoardTestSupport.h"

namespace boardtest {
namespace {

class GravityTest : public BoardTest {
protected:
    static std::pair<int, int> cell(int row, int col) { return {row, col}; }
    // Where a new piece entering column `col` from spawn row `k` starts.
    static engine::Vec2 spawnPoint(int k, int col) {
        return {(static_cast<float>(col) + 0.5f) * 91.0f, (static_cast<float>(k) + 0.5f) * 91.0f + 640.0f};
    }
};

TEST_F(GravityTest, HoleUnderAFixedBlockerIsFilledFromTheUpperLeft) {
    open(withFiller("3,2=6 1,1=a 1,2=a 1,3=a"), makeRules({1, 2, 3, 4, 5, 6}), 1, {}, false);
    ASSERT_TRUE(untilMarked());
    auto before = snapshot();
    ASSERT_TRUE(untilFilled());
    EXPECT_EQ(at(1, 1), before[cell(2, 1)].get());
    EXPECT_EQ(at(2, 1), before[cell(3, 1)].get());
    EXPECT_EQ(at(1, 2), before[cell(2, 2)].get());
    EXPECT_EQ(at(2, 2), before[cell(4, 1)].get());  // slid in from the upper left, not the upper right
    EXPECT_EQ(at(3, 1), before[cell(4, 0)].get());  // and that hole took the next upper-left piece
    EXPECT_EQ(at(3, 2), before[cell(3, 2)].get());  // the blocker stays
    EXPECT_EQ(at(3, 3), before[cell(4, 3)].get());
    // New pieces: they start above the board, at their spawn row.
    for (auto [row, col] : {std::pair{4, 0}, {4, 1}, {4, 3}}) {
        EXPECT_EQ(at(row, col)->position(), spawnPoint(4, col)) << row << "," << col;
    }
}

TEST_F(GravityTest, NewPiecesOfOneColumnStartOneRowApart) {
    Grid cells(9, "_ _ _ _ _ _ _ _");
    cells[8] = "a _ _ _ _ _ _ _";
    cells[7] = "a _ _ _ _ _ _ _";
    cells[6] = "a _ _ _ _ _ _ _";
    open(cells, makeRules({1, 2, 3, 4}), 5, {}, false);
    ASSERT_TRUE(untilMarked());
    ASSERT_EQ(markedCells(), cellList("0,0 1,0 2,0"));
    auto before = snapshot();
    ASSERT_TRUE(untilFilled());
    for (int row = 0; row < 6; ++row) EXPECT_EQ(at(row, 0), before[cell(row + 3, 0)].get());
    for (int row = 6; row < 9; ++row) EXPECT_EQ(at(row, 0)->position(), spawnPoint(row, 0));
}

TEST_F(GravityTest, ColumnBelowTheTopIsFilledOnlyByFallsAndSlides) {
    Grid cells = withFiller("0,3=a 0,4=a 0,5=a");
    cells[8 - 4][10] = '.';  // column 5 ends at row 2
    cells[8 - 3][10] = '.';
    open(cells, makeRules({1, 2, 3, 4, 5, 6}), 1, {}, false);
    ASSERT_EQ(board().getColumnTopRow(5), 2);
    ASSERT_EQ(board().getMaxRow(), 4);
    ASSERT_TRUE(untilMarked());
    auto before = snapshot();
    ASSERT_TRUE(untilFilled());
    EXPECT_EQ(at(0, 5), before[cell(1, 5)].get());
    EXPECT_EQ(at(1, 5), before[cell(2, 5)].get());
    EXPECT_EQ(at(2, 5), before[cell(4, 4)].get());  // slid in from the column beside it
    // Column 3 gave its first new piece away to the slide and got a second, one row higher.
    EXPECT_EQ(at(3, 4)->position(), spawnPoint(4, 3));
    EXPECT_EQ(at(4, 3)->position(), spawnPoint(5, 3));
}

TEST_F(GravityTest, HoleNothingCanReachStaysEmpty) {
    open(withFiller("1,1=a 1,2=a 1,3=a 2,1=6 2,2=6 2,3=6"), makeRules({1, 2, 3, 4, 5, 6}), 1, {}, false);
    ASSERT_TRUE(untilMarked());
    auto before = snapshot();
    ASSERT_TRUE(untilFilled());
    EXPECT_EQ(at(1, 1), before[cell(2, 0)].get());  // from the upper left
    EXPECT_EQ(at(1, 3), before[cell(2, 4)].get());  // from the upper right, once no left slide was left
    EXPECT_EQ(at(1, 2), nullptr);
    EXPECT_FALSE(board().CanDropToNode(1, 2, false));
    EXPECT_TRUE(driver().settle());
    EXPECT_EQ(at(1, 2), nullptr);
}

TEST_F(GravityTest, HoleUnderAnEncasedPieceFillsOnceAHitFreesIt) {
    open(withFiller("1,1=a 1,2=a 1,3=a 2,1=14 2,2=18 2,3=14"), makeRules({1, 2, 3, 4, 5, 6}), 1, {}, false);
    ASSERT_TRUE(driver().settle());
    ASSERT_EQ(at(1, 2), nullptr);
    auto before = snapshot();
    DataHandle::getInstance()->addToolCount(TOOL_HIT, 1);
    board().useTool(TOOL_HIT);
    driver().touchDown(2, 2);  // the hit only frees the piece: the board array does not change
    driver().touchUp(2, 2);
    ASSERT_TRUE(driver().settle());
    EXPECT_EQ(at(1, 2), before[cell(2, 2)].get());
    EXPECT_EQ(at(1, 2)->getMapType(), MAP_FRUIT_6);
    EXPECT_EQ(at(2, 2), before[cell(3, 2)].get());
}

TEST_F(GravityTest, CollectibleLeavesFromTheLowestRowOfTheShape) {
    Grid cells = withFiller("0,4=32 1,0=33");
    cells[8][0] = '.';  // column 0 starts at row 1
    open(cells, makeRules({1, 2, 3, 4, 5, 6}, {{TASK_COLLECT, 2}}), 1, {}, false);
    ASSERT_EQ(board().getMinRow(), 0);
    EXPECT_TRUE(board().getDropAims().empty());  // both collectibles of the goal are on the board
    ASSERT_TRUE(untilMarked());
    EXPECT_EQ(markedCells(), cellList("0,4"));
    EXPECT_TRUE(driver().settle());
    EXPECT_EQ(play().getAimInfo(1)->curCount, 1);
    ASSERT_TRUE(at(0, 4));
    EXPECT_NE(at(0, 4)->getMapType(), 32);
    EXPECT_EQ(at(1, 0)->getMapType(), 33);  // its column does not reach the lowest row
}

struct WeightRow {
    const char* name;
    int startRate;
    int rateOfIncrease;
    int maxRate;
    int failures;
    bool wonBefore;
    double share;  // expected share of the rising fruit among 4 fruits
};

class WeightTest : public BoardTest, public ::testing::WithParamInterface<WeightRow> {};

TEST_P(WeightTest, RisingFruitIsDrawnByItsWeight) {
    const WeightRow& row = GetParam();
    LevelInfo rules = makeRules({1, 2, 3, 4});
    rules.rateSwapType = MAP_FRUIT_4;
    rules.startRate = row.startRate;
    rules.rateOfIncrease = row.rateOfIncrease;
    rules.maxRate = row.maxRate;
    DataHandle::getInstance()->setFailedCount(row.failures);
    if (row.wonBefore) DataHandle::getInstance()->setMaxLevelId(2);
    open(withFiller(""), rules, 9, {}, false);
    constexpr int kDraws = 8000;
    int rising = 0;
    for (int i = 0; i < kDraws; ++i) rising += board().randomMapTypeByRate() == MAP_FRUIT_4 ? 1 : 0;
    EXPECT_NEAR(static_cast<double>(rising) / kDraws, row.share, 0.025);
}

const WeightRow kWeightRows[] = {
    {"weight_300_among_100s_is_half", 300, 0, 0, 0, false, 0.5},
    {"failures_raise_the_weight", 100, 100, 0, 2, false, 0.5},
    {"the_cap_holds_the_weight", 100, 100, 300, 5, false, 0.5},
    {"no_cap_when_max_is_0", 0, 100, 0, 6, false, 600.0 / 900.0},
    {"a_level_won_before_uses_plain_weights", 300, 0, 0, 0, true, 0.25},
    // Catalogue and store values far out of the ordinary: no overflow (UBSan checks it in the
    // sanitizer build), the cap still holds, and without a cap the rising fruit comes nearly always.
    {"largest_failure_count_reaches_the_cap", 100, 100, 300, std::numeric_limits<int>::max(), false, 0.5},
    {"largest_increase_reaches_the_cap", 100, std::numeric_limits<int>::max(), 300, 5, false, 0.5},
    {"largest_increase_and_failures_without_cap", 100, std::numeric_limits<int>::max(), 0,
     std::numeric_limits<int>::max(), false, 1.0},
};
INSTANTIATE_TEST_SUITE_P(Rates, WeightTest, ::testing::ValuesIn(kWeightRows),
                         [](const ::testing::TestParamInfo<WeightRow>& info) { return std::string(info.param.name); });

TEST_F(GravityTest, BlankPieceWeighsEighty) {
    open(withFiller(""), makeRules({1, 7}), 4, {}, false);
    EXPECT_EQ(board().getRateTable().at(MAP_FRUIT_1), 100);
    EXPECT_EQ(board().getRateTable().at(MAP_BLANK), 80);
}

TEST_F(GravityTest, DropAimsMakeUpWhatTheBoardLacksOfEachGoal) {
    open(withFiller("0,0=32 4,5=34 2,2=43 3,3=44"),
         makeRules({1, 2, 3, 4, 5, 6}, {{TASK_COLLECT, 5}, {TASK_BAR_COL_FIX, 4, 2}, {TASK_BAR_FIX, 2}, {TASK_COLOR_1, 9}}),
         2, {}, false);
    int collectibles = 0;
    int colourBlockers = 0;
    int fixed = 0;
    for (const auto& aim : board().getDropAims()) {
        const int mapType = aim->getMapType();
        if (mapType >= 32 && mapType <= 35) ++collectibles;
        if (mapType == 43) ++colourBlockers;  // the goal's colour, 2
        if (mapType >= 4 && mapType <= 6) ++fixed;
        EXPECT_EQ(aim->getRow(), 0);
        EXPECT_EQ(aim->getCol(), 0);
        EXPECT_EQ(aim->parent(), nullptr);
    }
    EXPECT_EQ(collectibles, 3);
    EXPECT_EQ(colourBlockers, 3);  // the colour-3 blocker on the board is not one of them
    EXPECT_EQ(fixed, 2);
    EXPECT_EQ(board().getDropAims().size(), 8u);
}

TEST_F(GravityTest, GoalPiecesReplaceEveryThirdToEighthNewPiece) {
    open(withFiller(""), makeRules({1, 2, 3, 4, 5, 6}, {{TASK_COLLECT, 6}}), 3, {}, false);
    BoardDriver::resetSpawnCounter();
    std::vector<int> uses;
    for (int i = 0; i < 60; ++i) {
        board().AddNewDropItem(0, 7, {0, 0});
        if (at(0, 7)->getItemType() == ItemSp::kItemClassCollection) uses.push_back(i);
    }
    ASSERT_EQ(uses.size(), 6u);
    EXPECT_GE(uses[0], 2);
    EXPECT_LE(uses[0], 7);
    for (std::size_t i = 1; i < uses.size(); ++i) {
        EXPECT_GE(uses[i] - uses[i - 1], 3);
        EXPECT_LE(uses[i] - uses[i - 1], 8);
    }
    EXPECT_TRUE(board().getDropAims().empty());
}

}  // namespace
}  // namespace boardtest
