/*
 * Tests how the lives, gems and boosters kept by DataHandle change with play, purchases, gifts and
 * the passing of time. A typical case seeds slot 3 through startWith, moves m_clock, calls the
 * handle, then checks the values in memory, the encoded slot text or the bytes of the store file.
 * The seed must be in the store before data() loads it, so cases that load more than once call
 * restart() in between. Time is reckoned lazily: lives and countdown catch up with the clock when
 * a call asks for them, not while it moves.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <optional>

#include "DataTestSupport.h"
#include "support/LogCapture.h"
#include "data/PriceList.h"

namespace {

namespace fs = std::filesystem;

// Adds two helpers to the shared fixture: one seeds the economy slot, the other reads the store
// file raw to show whether a call changed it.
class Economy : public datatest::DataFixture {
protected:
    // Starts from a set-up store whose slot 3 holds these values, reckoned at kStartTime.
    DataHandle& startWith(std::int64_t lives, std::int64_t gems, std::int64_t countDown) {
        // Marks the first run as done; without it data() would grant the starting five lives and
        // 800 gems.
        store().setBool("isHaveSaveFileXml", true);
        // Each entry is number|value; with 1 for lives, 2 for gems, 3 for the time stamp and 4 for
        // the countdown. Lives 4, gems 100 and countdown 300 give
        // "1|4;2|100;3|<kStartTime>;4|300;" after the marker, which must come first for the slot
        // to be accepted.
        store().setString("data3", Encryption::Encode(marker(STORE_INFO) + "1|" + std::to_string(lives) +
                                                      ";2|" + std::to_string(gems) + ";3|" +
                                                      std::to_string(kStartTime) + ";4|" +
                                                      std::to_string(countDown) + ";"));
        // Loading comes last, since a handle that already exists would not take up the seeded
        // text.
        return data();
    }

    // Returns the whole file, so comparing two results also catches a change to a key that the
    // test does not look up.
    std::string storeFileBytes() {
        std::ifstream in(m_folder / engine::UserDefault::kFileName, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
};

// One reckoning: the state at kStartTime, the seconds that pass, and the state expected
// afterwards. Times are in seconds; minutes and seconds are countDownAfter split up, so 899
// becomes 14 and 59.
struct TimerRow {
    const char* what;
    std::int64_t lives, countDown, elapsed;
    std::int64_t livesAfter, countDownAfter;
    int minutes, seconds;
};

// A life takes 900 seconds. With 2 lives, 300 left and 1300 elapsed, the first life comes after
// 300 and a second 900 later; the remaining 100 run into the next period, leaving 800, shown as
// 13:20. At five lives the countdown becomes 0 and surplus time is dropped. A clock set back by 60
// lengthens the countdown, 840 to 900, and takes no life away.
const TimerRow kTimerRows[] = {
    {"full lives, much later", 5, 0, 5000, 5, 0, 0, 0},
    {"full lives with a countdown left over", 5, 300, 10, 5, 0, 0, 0},
    {"one second into a period", 4, 900, 1, 4, 899, 14, 59},
    {"one whole period and the rest", 2, 300, 1300, 4, 800, 13, 20},
    {"would pass five", 4, 100, 2000, 5, 0, 0, 0},
    {"countdown just reached", 3, 500, 500, 4, 900, 15, 0},
    {"one second before", 3, 500, 499, 3, 1, 0, 1},
    {"no time passed", 1, 420, 0, 1, 420, 7, 0},
    {"clock set back by a minute", 4, 840, -60, 4, 900, 15, 0},
    {"clock set back: more than 15 minutes shown", 4, 870, -60, 4, 930, 15, 30},
};

TEST_F(Economy, LifeTimerReckonsAsTheRulesSay) {
    for (const auto& row : kTimerRows) {
        SCOPED_TRACE(row.what);
        DataHandle& handle = startWith(row.lives, 100, row.countDown);
        // The clock is moved after loading, so the call below has to work out the elapsed time
        // from the stored stamp.
        m_clock.set(kStartTime + row.elapsed);
        // Starts at -1 because 0 is a valid result in several rows; an output left unset would
        // otherwise pass.
        int minutes = -1;
        int seconds = -1;
        handle.getLifeCountDownTime(minutes, seconds);
        EXPECT_EQ(handle.getStoreInfo(ENERGY_NUM), row.livesAfter);
        EXPECT_EQ(handle.getStoreInfo(ENERGY_COUNT_DOWN), row.countDownAfter);
        // The stamp moves to the present in every row, even at full lives or after the clock went
        // back, so the same seconds are not counted twice.
        EXPECT_EQ(handle.getStoreInfo(ENERGY_TIME), kStartTime + row.elapsed);
        EXPECT_EQ(minutes, row.minutes);
        EXPECT_EQ(seconds, row.seconds);
        // The ending instance may write slot 3, so the key is removed after the restart and not
        // before it.
        restart();
        store().remove("data3");
    }
}

TEST_F(Economy, SpendingTheFirstLifeStartsTheTimer) {
    DataHandle& handle = data();
    // Nothing is seeded, so this is a first run with five lives and 800 gems. Going from five to
    // four sets a full countdown of 900 and stamps the present time.
    ASSERT_TRUE(handle.spendPlayEnergy());
    EXPECT_EQ(handle.getStoreInfo(ENERGY_NUM), 4);
    EXPECT_EQ(handle.getStoreInfo(ENERGY_COUNT_DOWN), 900);
    EXPECT_EQ(handle.getStoreInfo(ENERGY_TIME), kStartTime);
    // Entries 3 and 4 join the text here; while they are zero they are left out.
    EXPECT_EQ(handle.loadStringByKey(STORE_INFO), "1|4;2|800;3|" + std::to_string(kStartTime) + ";4|900;");

    m_clock.advance(1);
    int minutes = 0;
    int seconds = 0;
    handle.getLifeCountDownTime(minutes, seconds);
    EXPECT_EQ(minutes, 14);
    EXPECT_EQ(seconds, 59);

    // A second spend while the timer runs leaves it alone.
    ASSERT_TRUE(handle.spendEnergy(2));
    EXPECT_EQ(handle.getStoreInfo(ENERGY_NUM), 2);
    // The reckoning one second in had already made this 899 and moved the stamp along with it; the
    // spend must not restart the period at 900.
    EXPECT_EQ(handle.getStoreInfo(ENERGY_COUNT_DOWN), 899);
    EXPECT_EQ(handle.getStoreInfo(ENERGY_TIME), kStartTime + 1);
}

TEST_F(Economy, ReckoningIsWrittenByTheNextChangeOrAtTheEnd) {
    DataHandle& handle = startWith(3, 100, 900);
    // Kept to show that asking for the countdown changes memory and leaves the stored slot alone.
    const std::string before = storedSlot(STORE_INFO);
    m_clock.advance(100);
    int minutes = 0;
    int seconds = 0;
    handle.getLifeCountDownTime(minutes, seconds);
    EXPECT_EQ(storedSlot(STORE_INFO), before);  // not written by the reckoning itself

    restart();  // the end of the instance writes slot 3
    // Stamp and countdown have to move together: 100 seconds later the stamp is 100 higher and the
    // countdown 100 lower.
    EXPECT_EQ(Encryption::Decode(storedSlot(STORE_INFO)),
              marker(STORE_INFO) + "1|3;2|100;3|" + std::to_string(kStartTime + 100) + ";4|800;");
    // A restart without that write reckons the same from the older pair.
    m_clock.advance(50);
    data().getLifeCountDownTime(minutes, seconds);
    // 800 less 50 is 750. The older pair gives the same, as 900 less the full 150 seconds is also
    // 750, so a lost write costs the player nothing.
    EXPECT_EQ(minutes * 60 + seconds, 750);
}

TEST_F(Economy, SpendingFromFullAlwaysStartsAFreshPeriod) {
    // Lives filled up by a purchase leave the old countdown behind until the next reckoning.
    DataHandle& handle = startWith(4, 1000, 300);
    // Four lives plus five are held at five, which makes the lives full while 300 seconds still
    // stand on the countdown.
    ASSERT_TRUE(handle.spendGemsToBuyEnergy(500, 5));
    EXPECT_EQ(handle.getStoreInfo(ENERGY_COUNT_DOWN), 300);
    m_clock.advance(3600);
    // Leaving full lives must set both stamp and countdown anew. Counting the idle 3600 seconds
    // against the old 300 would hand the spent life straight back.
    ASSERT_TRUE(handle.spendPlayEnergy());
    m_clock.advance(1);
    int minutes = 0;
    int seconds = 0;
    handle.getLifeCountDownTime(minutes, seconds);
    EXPECT_EQ(handle.getStoreInfo(ENERGY_NUM), 4);  // no life for the hour spent at full
    // One second of a fresh 900 has passed.
    EXPECT_EQ(minutes * 60 + seconds, 899);
}

TEST_F(Economy, PurchasesAreRefusedWithoutAnyChange) {
    struct Row {
        const char* what;
        std::int64_t lives, gems;
        std::function<bool(DataHandle&)> buy;
    };
    // The rows short of gems lie one below the price, such as 199 against 200. The first row has
    // gems enough, 600 for a price of 500, so there the full lives alone cause the refusal.
    const Row rows[] = {
        {"lives with full lives", 5, 600, [](DataHandle& h) { return h.spendGemsToBuyEnergy(500, 5); }},
        {"lives short of gems", 2, 199, [](DataHandle& h) { return h.spendGemsToBuyEnergy(200, 1); }},
        {"gems short", 2, 499, [](DataHandle& h) { return h.spendGems(500); }},
        {"energy short", 1, 0, [](DataHandle& h) { return h.spendEnergy(2); }},
        {"no lives", 0, 0, [](DataHandle& h) { return h.spendPlayEnergy(); }},
        {"booster short of gems", 3, 1999, [](DataHandle& h) { return h.spendGemsToBuyTool(2000, TOOL_COLOR, 3); }},
        {"booster stock empty", 3, 50, [](DataHandle& h) { return h.spendTool(TOOL_HIT, 1); }},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        DataHandle& handle = startWith(row.lives, row.gems, 0);
        // Taken after loading, so that anything written while starting does not count as a change
        // made by the purchase.
        const std::string file = storeFileBytes();
        EXPECT_FALSE(row.buy(handle));
        EXPECT_EQ(handle.getStoreInfo(ENERGY_NUM), row.lives);
        EXPECT_EQ(handle.getStoreInfo(GEMS_NUM), row.gems);
        EXPECT_EQ(handle.getToolCount(TOOL_HIT), 0);
        EXPECT_EQ(handle.getToolCount(TOOL_COLOR), 0);
        EXPECT_EQ(storeFileBytes(), file);
        // Ends this row's handle so that the next startWith loads its own values.
        restart();
    }
}

TEST_F(Economy, PriceListBuysAtTheListedPrices) {
    // booster -> price of three uses, in gems; booster 5 has no tray price.
    const std::pair<ToolType, std::optional<int>> toolRows[] = {
        {TOOL_HIT, 500}, {TOOL_ROW, 1000}, {TOOL_VALUE, 1500}, {TOOL_COLOR, 2000}, {TOOL_COLUMN, std::nullopt}};
    DataHandle& handle = startWith(2, 10000, 300);
    // A running balance kept beside the handle, so each purchase is checked against its own price
    // and not just the final sum.
    std::int64_t gems = 10000;
    for (const auto& [tool, listed] : toolRows) {
        EXPECT_EQ(price::tool(tool), listed) << tool;
        // An unlisted booster has an empty optional, which must not be dereferenced in the
        // purchase below.
        if (!listed) continue;
        ASSERT_TRUE(handle.spendGemsToBuyTool(*price::tool(tool), tool, price::kToolUses));
        gems -= *listed;
        EXPECT_EQ(handle.getStoreInfo(GEMS_NUM), gems) << tool;
        EXPECT_EQ(handle.getToolCount(tool), 3) << tool;
    }

    // One life for 200, the refill of five for 500 (capped at 5), five moves for 500.
    ASSERT_TRUE(handle.spendGemsToBuyEnergy(price::kOneLife, price::kOneLifeCount));
    // The clock stands still in this test, so the step from 2 to 3 comes from the purchase alone.
    EXPECT_EQ(handle.getStoreInfo(ENERGY_NUM), 3);
    ASSERT_TRUE(handle.spendGemsToBuyEnergy(price::kRefill, price::kRefillCount));
    EXPECT_EQ(handle.getStoreInfo(ENERGY_NUM), 5);
    ASSERT_TRUE(handle.spendGems(price::kExtraMoves));
    // The four boosters cost 5000 of the 10000 gems; the three purchases here take another 1200,
    // leaving 3800.
    EXPECT_EQ(handle.getStoreInfo(GEMS_NUM), gems - 200 - 500 - 500);
    EXPECT_EQ(price::kExtraMovesCount, 5);
    EXPECT_EQ(price::kExtraSeconds, 15);
}

TEST_F(Economy, BuyingAndReceivingLivesStopsAtFive) {
    DataHandle& handle = startWith(2, 600, 300);
    ASSERT_TRUE(handle.spendGemsToBuyEnergy(500, 5));
    EXPECT_EQ(handle.getStoreInfo(ENERGY_NUM), 5);
    // The full 500 is charged although only three of the five lives fit.
    EXPECT_EQ(handle.getStoreInfo(GEMS_NUM), 100);
    EXPECT_EQ(handle.getStoreInfo(ENERGY_COUNT_DOWN), 300);  // cleared by the next reckoning

    // At five lives a received life is dropped, and the equal bytes show that the store file keeps
    // its contents.
    const std::string file = storeFileBytes();
    handle.acceptEnergy(1);
    EXPECT_EQ(handle.getStoreInfo(ENERGY_NUM), 5);
    EXPECT_EQ(storeFileBytes(), file);

    ASSERT_TRUE(handle.spendPlayEnergy());
    // Four lives plus three would be seven; the sum is cut to five, and the slot text checked
    // below already holds it.
    handle.acceptEnergy(3);
    EXPECT_EQ(handle.getStoreInfo(ENERGY_NUM), 5);
    EXPECT_EQ(handle.loadStringByKey(STORE_INFO).substr(0, 4), "1|5;");

    // The price is 0, so a lack of gems cannot be the reason for the refusal.
    ASSERT_TRUE(handle.spendGemsToBuyEnergy(0, 1) == false);  // full again: refused
    handle.addGemsNum(250);
    EXPECT_EQ(handle.getStoreInfo(GEMS_NUM), 350);
    ASSERT_TRUE(handle.spendGems(350));
    EXPECT_EQ(handle.getStoreInfo(GEMS_NUM), 0);
    restart();
    // A zero balance has no entry in the slot, and after a restart the missing entry must read as
    // 0, not as the 800 of a first run.
    EXPECT_EQ(data().getStoreInfo(GEMS_NUM), 0);
    EXPECT_EQ(data().getStoreInfo(ENERGY_NUM), 5);
}

TEST_F(Economy, EachBoosterIsGivenOnceAtItsLevel) {
    DataHandle& handle = data();
    const std::pair<int, ToolType> gifts[] = {
        {5, TOOL_HIT}, {7, TOOL_COLUMN}, {9, TOOL_ROW}, {11, TOOL_VALUE}, {13, TOOL_COLOR}};
    int unlocked = 0;
    for (const auto& [level, tool] : gifts) {
        // unlockToolToUse goes by the level set here, so the level before each gift is tried
        // first.
        handle.setLevelInd(level - 1);
        handle.unlockToolToUse();  // the level before gives nothing
        EXPECT_FALSE(handle.isToolUnlock(tool)) << level;
        handle.setLevelInd(level);
        handle.unlockToolToUse();
        EXPECT_TRUE(handle.isToolUnlock(tool)) << level;
        EXPECT_EQ(handle.getToolCount(tool), 3) << level;
        EXPECT_TRUE(handle.isToolCanUse(tool)) << level;
        ++unlocked;

        // Takes one of the three given uses so that a repeated gift would show: 2 is expected,
        // where a second gift would make it 5.
        ASSERT_TRUE(handle.spendTool(tool, 1));
        handle.unlockToolToUse();  // starting the level again adds nothing
        EXPECT_EQ(handle.getToolCount(tool), 2) << level;
    }
    // The entries are in number order, although booster 5 was given second.
    EXPECT_EQ(handle.loadStringByKey(TOOL_UNLOCK_INFO), "1;2;3;4;5;");
    EXPECT_EQ(handle.loadStringByKey(TOOL_COUNT_INFO), "1|2;2|2;3|2;4|2;5|2;");

    restart();
    DataHandle& later = data();
    for (const auto& [level, tool] : gifts) {
        EXPECT_TRUE(later.isToolUnlock(tool));
        EXPECT_EQ(later.getToolCount(tool), 2);
    }
}

TEST_F(Economy, BoosterStockChanges) {
    DataHandle& handle = data();
    // Adding zero or a negative amount is ignored, and data2 is not even created. Stock goes down
    // through spendTool.
    handle.addToolCount(TOOL_ROW, 0);
    handle.addToolCount(TOOL_ROW, -2);
    EXPECT_EQ(handle.getToolCount(TOOL_ROW), 0);
    EXPECT_FALSE(store().has("data2"));

    // Bought before it was given: stock, but not usable until unlocked.
    ASSERT_TRUE(handle.spendGemsToBuyTool(500, TOOL_HIT, 3));
    EXPECT_EQ(handle.getStoreInfo(GEMS_NUM), 300);
    EXPECT_EQ(handle.getToolCount(TOOL_HIT), 3);
    EXPECT_FALSE(handle.isToolCanUse(TOOL_HIT));
    EXPECT_EQ(handle.loadStringByKey(TOOL_COUNT_INFO), "1|3;");
    // No stamp or countdown appears, because no life has been spent.
    EXPECT_EQ(handle.loadStringByKey(STORE_INFO), "1|5;2|300;");
    handle.toolUnlock(TOOL_HIT);
    EXPECT_TRUE(handle.isToolCanUse(TOOL_HIT));

    // Four of three are refused as a whole; the three remain for the next call.
    EXPECT_FALSE(handle.spendTool(TOOL_HIT, 4));
    ASSERT_TRUE(handle.spendTool(TOOL_HIT, 3));
    // The booster is still unlocked, but usable needs both the unlock and stock.
    EXPECT_FALSE(handle.isToolCanUse(TOOL_HIT));
    EXPECT_EQ(handle.loadStringByKey(TOOL_COUNT_INFO), "");
}

// Counts are 32-bit: credits stop at 2,147,483,647 with a log line, and a stored count past it
// (or a stock the 32-bit parse could not read) is read back held at the edge.
TEST_F(Economy, CountsAreHeldInsideThirtyTwoBits) {
    constexpr std::int64_t kMax = 2'147'483'647;
    {
        // The capture ends with this block, so the count of held lines covers these credits and
        // not the reload further down.
        LogCapture log;
        DataHandle& handle = startWith(5, kMax - 10, 0);
        handle.addGemsNum(90000);
        EXPECT_EQ(handle.getStoreInfo(GEMS_NUM), kMax);
        EXPECT_NE(handle.loadStringByKey(STORE_INFO).find("2|2147483647;"), std::string::npos);
        // The first two billion fit; the second would make four billion and is held at the edge.
        handle.addToolCount(TOOL_ROW, 2'000'000'000);
        handle.addToolCount(TOOL_ROW, 2'000'000'000);
        EXPECT_EQ(handle.getToolCount(TOOL_ROW), kMax);
        // A purchase at full stock still goes through, though the three uses add nothing.
        ASSERT_TRUE(handle.spendGemsToBuyTool(1000, TOOL_ROW, 3));
        EXPECT_EQ(handle.getToolCount(TOOL_ROW), kMax);
        int held = 0;
        for (const std::string& line : log.lines()) held += line.find("held at 2147483647") != std::string::npos;
        // One line each for the gems, the second two billion and the purchase.
        EXPECT_EQ(held, 3);
    }
    restart();
    // Seeded after the restart, so the next handle reads this count instead of keeping the one in
    // memory.
    store().setString("data2", Encryption::Encode(marker(TOOL_COUNT_INFO) + "2|3000000000;"));
    // The gems lie 6,353 above the limit and must be cut on loading, not wrapped to a negative
    // number.
    startWith(5, 2'147'490'000, 0);
    EXPECT_EQ(data().getStoreInfo(GEMS_NUM), kMax);
    EXPECT_EQ(data().getToolCount(TOOL_ROW), kMax);
    EXPECT_EQ(data().getStoreInfo(ENERGY_TIME), kStartTime) << "the time stamp is not a count";
}

}  // namespace
