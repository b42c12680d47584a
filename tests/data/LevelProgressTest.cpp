/*
 * Checks the progress kept for levels: which are open, their stars and best cost, the failure
 * count, the tutorial flags and the win of the last level. The tests change these through the
 * handle and then look straight into the store, so the value in memory and the saved key are both
 * covered. Level numbers run from 1 to 120, and opening a level also raises the saved highest
 * level when needed. A restart shows what survives, and the last suite feeds in stored numbers
 * outside the valid range.
 */
#include <gtest/gtest.h>

#include "DataTestSupport.h"

namespace {

using datatest::DataFixture;

TEST_F(DataFixture, FreshDataOpensOnlyLevelOne) {
    DataHandle& handle = data();
    EXPECT_EQ(handle.getLevelInd(), 1);
    EXPECT_EQ(handle.getMaxLevelId(), 1);
    EXPECT_EQ(handle.getFailedCount(), 0);
    EXPECT_FALSE(handle.getLastLevelWin());
    EXPECT_TRUE(handle.isLevelUnlock(1));
    // The number is streamed into the failure message because the loop would otherwise not tell
    // which level was open.
    for (int level = 2; level <= 120; ++level) EXPECT_FALSE(handle.isLevelUnlock(level)) << level;
    for (int level = 1; level <= 120; ++level) {
        EXPECT_EQ(handle.getLevelData(level).result, 0);
        EXPECT_EQ(handle.getLevelData(level).best, 0);
    }
    // Level 1 is open in memory only.
    EXPECT_FALSE(store().has("unlock1"));
    EXPECT_FALSE(store().has("MaxLevelId"));
}

TEST_F(DataFixture, UnlockWritesOnlyWhatChanges) {
    DataHandle& handle = data();
    // Opening level 5 directly is allowed and sets its own key and the highest level. Levels 2 to
    // 4 are not opened along with it, which is why unlock(3) below still has a key to add.
    EXPECT_TRUE(handle.unlock(5));
    EXPECT_TRUE(store().getBool("unlock5"));
    EXPECT_EQ(store().getInt("MaxLevelId"), 5);
    EXPECT_EQ(handle.getMaxLevelId(), 5);

    // An open level below the highest: nothing is written, the answer is still yes.
    const auto keysBefore = store().keys();
    EXPECT_TRUE(handle.unlock(5));
    EXPECT_TRUE(handle.unlock(3));
    EXPECT_TRUE(store().getBool("unlock3"));
    EXPECT_EQ(store().getInt("MaxLevelId"), 5);  // never lowered
    // The one new key is unlock3. Repeating unlock(5) adds nothing, and MaxLevelId exists already.
    EXPECT_EQ(store().keys().size(), keysBefore.size() + 1);

    // A level past the last is refused before anything is stored, so neither a stray key nor a
    // highest level of 121 can arise.
    EXPECT_FALSE(handle.unlock(121));
    EXPECT_FALSE(store().has("unlock121"));
    EXPECT_EQ(handle.getMaxLevelId(), 5);
}

TEST_F(DataFixture, NextLevelAdvancesTheCurrentLevel) {
    DataHandle& handle = data();
    // Level 8 is open beforehand, so the first step from 7 just moves the current level and leaves
    // the highest at 8. The second step, from 8 to 9, has to open a level and raise the highest as
    // well.
    handle.unlock(8);
    handle.setLevelInd(7);
    EXPECT_TRUE(handle.nextLevel());
    EXPECT_EQ(handle.getLevelInd(), 8);
    EXPECT_EQ(handle.getMaxLevelId(), 8);

    EXPECT_TRUE(handle.nextLevel());
    EXPECT_EQ(handle.getLevelInd(), 9);
    EXPECT_TRUE(store().getBool("unlock9"));
    EXPECT_EQ(store().getInt("MaxLevelId"), 9);

    // There is no level 121 to open, so the call returns false and the current level stays where
    // it was.
    handle.setLevelInd(120);
    EXPECT_FALSE(handle.nextLevel());
    EXPECT_EQ(handle.getLevelInd(), 120);
}

TEST_F(DataFixture, WinningTheLastLevelSetsItsFlagOnce) {
    DataHandle& handle = data();
    handle.unlock(120);
    handle.setLevelInd(119);
    handle.setLastLevelWin();  // only at level 120
    EXPECT_FALSE(handle.getLastLevelWin());
    EXPECT_FALSE(store().has("LastLevelWin"));

    handle.setLevelInd(120);
    // At level 120 the highest open level can't rise any further, so comparing it with the current
    // level would report "not yet won" for good. The saved flag settles it, and the answer turns
    // false once the flag is set.
    EXPECT_TRUE(handle.isNoWinLevel());
    handle.setFailedCount(0);
    handle.setLastLevelWin();
    EXPECT_FALSE(handle.unlock(121));
    EXPECT_EQ(handle.getMaxLevelId(), 120);
    EXPECT_TRUE(handle.getLastLevelWin());
    EXPECT_TRUE(store().getBool("LastLevelWin"));
    EXPECT_FALSE(handle.isNoWinLevel());
}

TEST_F(DataFixture, IsNoWinLevelComparesWithTheHighestOpenLevel) {
    DataHandle& handle = data();
    handle.unlock(10);
    // With level 10 the highest open one, a current level of 10 or more counts as not yet won,
    // while lower ones count as won because a later level is open.
    const std::pair<int, bool> rows[] = {{10, true}, {11, true}, {9, false}, {1, false}};
    for (const auto& [current, expected] : rows) {
        handle.setLevelInd(current);
        EXPECT_EQ(handle.isNoWinLevel(), expected) << current;
    }
}

TEST_F(DataFixture, StarsOnlyRiseAndBestCostOnlyFalls) {
    DataHandle& handle = data();
    // The better result comes first for level 4 and last for level 6, so both orders must end with
    // 3 stars.
    handle.setLevelResult(4, 3);
    handle.setLevelResult(4, 2);
    EXPECT_EQ(handle.getLevelData(4).result, 3);
    EXPECT_EQ(store().getInt("result4"), 3);
    handle.setLevelResult(6, 2);
    handle.setLevelResult(6, 3);
    EXPECT_EQ(store().getInt("result6"), 3);

    // cost given -> best stored
    const std::pair<int, int> costs[] = {{25, 25}, {30, 25}, {0, 25}, {20, 20}};
    for (const auto& [cost, best] : costs) {
        handle.setBestCost(4, cost);
        EXPECT_EQ(handle.getLevelData(4).best, best) << cost;
        EXPECT_EQ(store().getInt("best4"), best) << cost;
    }
}

TEST_F(DataFixture, FailureCounterAndTutorialFlagsAreStored) {
    DataHandle& handle = data();
    handle.addFailedCount();
    handle.addFailedCount();
    EXPECT_EQ(handle.getFailedCount(), 2);
    EXPECT_EQ(store().getInt("FailedCount"), 2);
    handle.setFailedCount(0);
    EXPECT_EQ(store().getInt("FailedCount"), 0);

    handle.setLevelInd(3);
    EXPECT_FALSE(handle.getNewComerHelp());
    handle.setNewComerHelp();
    EXPECT_TRUE(handle.getNewComerHelp());
    EXPECT_TRUE(store().getBool("NewComerHelp3"));
    // The tutorial flag belongs to the current level, so changing the level changes the answer
    // without touching the flag of level 3.
    handle.setLevelInd(4);
    EXPECT_FALSE(handle.getNewComerHelp());
}

TEST_F(DataFixture, ProgressIsReadBackAfterARestart) {
    {
        // The reference lives in its own block because the restart ends the instance it refers to.
        // A new one must be taken afterwards.
        DataHandle& handle = data();
        handle.unlock(2);
        handle.unlock(3);
        handle.setLevelResult(2, 2);
        handle.setBestCost(2, 17);
        handle.addFailedCount();
        handle.setLevelInd(3);
        handle.setNewComerHelp();
    }
    restart();
    DataHandle& handle = data();
    EXPECT_EQ(handle.getLevelInd(), 1);  // the current level is not stored
    EXPECT_EQ(handle.getMaxLevelId(), 3);
    EXPECT_TRUE(handle.isLevelUnlock(3));
    EXPECT_FALSE(handle.isLevelUnlock(4));
    EXPECT_EQ(handle.getLevelData(2).result, 2);
    EXPECT_EQ(handle.getLevelData(2).best, 17);
    EXPECT_EQ(handle.getFailedCount(), 1);
    handle.setLevelInd(3);
    EXPECT_TRUE(handle.getNewComerHelp());
}

}  // namespace

struct StoredProgressRow {
    // Also used as the test's name, where the test library allows letters, digits and underscores
    // and requires each name to be unique.
    const char* name;
    int storedMaxLevel;
    int storedFailures;
    int maxLevel;  // as read
    int failures;  // as read
};

class StoredProgressTest : public DataFixture, public ::testing::WithParamInterface<StoredProgressRow> {};

// A damaged or edited store cannot open a level that does not exist or make the drop weights
// overflow: what is read back stays within range.
TEST_P(StoredProgressTest, OutOfRangeValuesReadWithinRange) {
    const StoredProgressRow& row = GetParam();
    // Written straight to the store, past the handle's own checks, to put values there that its
    // methods would not save. The restart then makes a new handle read them.
    store().setInt("MaxLevelId", row.storedMaxLevel);
    store().setInt("FailedCount", row.storedFailures);
    restart();
    EXPECT_EQ(data().getMaxLevelId(), row.maxLevel);
    EXPECT_EQ(data().getFailedCount(), row.failures);
    // At the largest count one more failure must not wrap round to a negative number. The count
    // may stay equal at its limit, so the check is "not less" and not "one more".
    data().addFailedCount();
    EXPECT_GE(data().getFailedCount(), row.failures);
}

// The highest level is held to 1 to 120, so 999 reads as 120 and both -7 and 0 read as 1. The
// failure count is held to 0 to kMaxFailedCount, so -5 reads as 0.
INSTANTIATE_TEST_SUITE_P(
    Rows, StoredProgressTest,
    ::testing::Values(StoredProgressRow{"in_range", 57, 3, 57, 3},
                      StoredProgressRow{"last_level", 120, 0, 120, 0},
                      StoredProgressRow{"beyond_the_last_level", 999, 0, 120, 0},
                      StoredProgressRow{"largest_int", 2147483647, 2147483647, 120, DataHandle::kMaxFailedCount},
                      StoredProgressRow{"below_the_first_level", -7, -5, 1, 0},
                      StoredProgressRow{"zero", 0, 0, 1, 0}),
    [](const auto& info) { return std::string(info.param.name); });
