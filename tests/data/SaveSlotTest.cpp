/*
 * Tests the text format of the save slots: a marker naming the slot, then the value, encoded
 * together and stored under a data key. The cases write slot texts straight into the store or let
 * DataHandle write them, then check what is read back in the same run or after a restart. Text
 * without its own slot's marker counts as absent, and damaged entries cost only themselves.
 * Starting values come with a first run or a store file that cannot be read, not in place of a bad
 * slot.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <set>

#include "DataTestSupport.h"

namespace {

using datatest::DataFixture;
namespace fs = std::filesystem;

TEST(SaveSlotScheme, MarkersAreDistinctLowerCaseWordsAndNoneStartsAnother) {
    std::set<std::string_view> seen;
    // Starts at 1 because code 0 names no slot tested here; it is checked further down only for
    // having a name.
    for (int code = 1; code < kEncryptionCodeCount; ++code) {
        const std::string_view marker = DataHandle::keyName(code);
        EXPECT_GE(marker.size(), 7u) << code;
        EXPECT_LE(marker.size(), 10u) << code;
        for (const char c : marker) {
            EXPECT_TRUE((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) << code << ": " << marker;
        }
        // insert reports false in second when the marker was already there, which is how a repeat
        // is found.
        EXPECT_TRUE(seen.insert(marker).second) << code << " repeats " << marker;
    }
    // A marker that began with another would let one slot's text pass for the other's.
    for (const auto a : seen) {
        // Both orders of each pair are visited, so a prefix is found whichever of the two is
        // shorter.
        for (const auto b : seen) {
            if (a != b) {
                EXPECT_FALSE(a.starts_with(b)) << a << " starts with " << b;
            }
        }
    }
    EXPECT_FALSE(DataHandle::keyName(0).empty());
    // A number past the last slot gives an empty name.
    EXPECT_TRUE(DataHandle::keyName(22).empty());
    EXPECT_EQ(DataHandle::slotKey(3), "data3");
    EXPECT_EQ(DataHandle::slotKey(21), "data21");
}

TEST_F(DataFixture, FirstStartGrantsFiveLivesAndEightHundredGems) {
    ASSERT_FALSE(store().has("isHaveSaveFileXml"));
    DataHandle& handle = data();
    EXPECT_EQ(handle.getStoreInfo(ENERGY_NUM), 5);
    EXPECT_EQ(handle.getStoreInfo(GEMS_NUM), 800);
    EXPECT_TRUE(store().getBool("isHaveSaveFileXml"));

    const std::string decoded = decodedSlot(STORE_INFO);
    ASSERT_TRUE(decoded.starts_with(marker(STORE_INFO))) << decoded;
    const std::string value = decoded.substr(marker(STORE_INFO).size());
    // Either order of the two entries is accepted, since both parse to the same values.
    EXPECT_TRUE(value == "1|5;2|800;" || value == "2|800;1|5;") << value;
    // Slots with nothing to hold are not created by the first run.
    EXPECT_FALSE(store().has("data1"));
    EXPECT_FALSE(store().has("data2"));
}

TEST_F(DataFixture, SlotTextRoundTripsUnderItsOwnMarkerOnly) {
    DataHandle& handle = data();
    handle.saveStringByKey(TOOL_COUNT_INFO, "abc");
    EXPECT_EQ(handle.loadStringByKey(TOOL_COUNT_INFO), "abc");
    EXPECT_EQ(decodedSlot(TOOL_COUNT_INFO), marker(TOOL_COUNT_INFO) + "abc");

    struct Row {
        const char* what;
        std::string stored;
    };
    // Each text must be treated as absent. The second row is well formed but belongs to another
    // slot, so it shows that the marker is compared with the slot asked for.
    const Row absentRows[] = {
        {"no marker", Encryption::Encode("abc")},
        {"another slot's marker", Encryption::Encode(marker(TOOL_UNLOCK_INFO) + "abc")},
        {"marker not at the start", Encryption::Encode("x" + marker(TOOL_COUNT_INFO) + "abc")},
        {"not base64", "!!not base64!!"},
        {"empty", ""},
    };
    for (const auto& row : absentRows) {
        // Written behind the handle's back: loadStringByKey reads the store on each call, so no
        // restart is needed.
        store().setString("data2", row.stored);
        EXPECT_EQ(handle.loadStringByKey(TOOL_COUNT_INFO), "") << row.what;
        // decodeSlot tells a rejected text from an empty value by returning nothing, while
        // loadStringByKey gives "" for both.
        EXPECT_FALSE(DataHandle::decodeSlot(TOOL_COUNT_INFO, row.stored).has_value()) << row.what;
    }
    store().remove("data2");
    EXPECT_EQ(handle.loadStringByKey(TOOL_COUNT_INFO), "");
}

TEST_F(DataFixture, ZeroEntriesAreNeverWritten) {
    DataHandle& handle = data();
    handle.addToolCount(TOOL_ROW, 3);
    EXPECT_EQ(decodedSlot(TOOL_COUNT_INFO), marker(TOOL_COUNT_INFO) + "2|3;");
    ASSERT_TRUE(handle.spendTool(TOOL_ROW, 3));
    // With its last entry gone the slot still exists and holds the bare marker, which is a valid
    // empty value.
    EXPECT_EQ(decodedSlot(TOOL_COUNT_INFO), marker(TOOL_COUNT_INFO));
    ASSERT_TRUE(handle.spendGems(800));
    EXPECT_EQ(decodedSlot(STORE_INFO), marker(STORE_INFO) + "1|5;");
}

// Value texts as a later start finds them in the slots.
struct ParseRow {
    // The three texts go into slots 1, 2 and 3 without their markers, which the test puts in
    // front.
    const char* unlockText;
    const char* countText;
    const char* storeText;
    std::set<int> unlocked;
    // Maps booster number to expected count; a booster not named here is expected to have none.
    std::map<int, int> counts;
    std::int64_t lives;
    std::int64_t gems;
};

// In "4|;|7;2|9;" the first entry has no count and the second no booster number, so just 2|9
// remains. In the last row the slots hold bare markers, and lives and gems are 0, not the starting
// values.
const ParseRow kParseRows[] = {
    {"1;5;2;", "1|3;5|2;", "1|5;2|800;", {1, 2, 5}, {{1, 3}, {5, 2}}, 5, 800},
    // A last entry without its ";" is still read, and parsing ends.
    {"1;5", "1|3;5|2", "1|3;2|70", {1, 5}, {{1, 3}, {5, 2}}, 3, 70},
    // Damaged entries are skipped; the others still count.
    {"x;3;;", "4|;|7;2|9;", "1|;junk;2|12;", {3}, {{2, 9}}, 0, 12},
    // A count beyond 32 bits is held at 2^31 - 1; a number beyond 64 bits is skipped, never wrapped.
    {"", "1|99999999999;", "1|99999999999999999999;2|5;", {}, {{1, 2147483647}}, 0, 5},
    {"", "", "", {}, {}, 0, 0},
};

TEST_F(DataFixture, LaterStartParsesEachSlotText) {
    for (const auto& row : kParseRows) {
        SCOPED_TRACE(std::string(row.unlockText) + " / " + row.countText + " / " + row.storeText);
        store().setBool("isHaveSaveFileXml", true);
        store().setString("data1", Encryption::Encode(marker(1) + row.unlockText));
        store().setString("data2", Encryption::Encode(marker(2) + row.countText));
        store().setString("data3", Encryption::Encode(marker(3) + row.storeText));
        DataHandle& handle = data();
        // Goes through every booster, so one that a damaged entry wrongly brought in would be
        // noticed too.
        for (int tool = TOOL_HIT; tool <= TOOL_COLUMN; ++tool) {
            const auto type = static_cast<ToolType>(tool);
            EXPECT_EQ(handle.isToolUnlock(type), row.unlocked.count(tool) == 1) << tool;
            const auto it = row.counts.find(tool);
            EXPECT_EQ(handle.getToolCount(type), it == row.counts.end() ? 0 : it->second) << tool;
        }
        EXPECT_EQ(handle.getStoreInfo(ENERGY_NUM), row.lives);
        EXPECT_EQ(handle.getStoreInfo(GEMS_NUM), row.gems);
        // The next row's texts are read by a new handle.
        restart();
    }
}

TEST_F(DataFixture, SetUpStoreWithRejectedSlotStartsWithNothing) {
    // The defaults come only with the first run, never to replace a slot that is unreadable.
    store().setBool("isHaveSaveFileXml", true);
    // The entries after the wrong marker are well formed, so the marker alone must cause the
    // rejection.
    store().setString("data3", Encryption::Encode("foreign1|5;2|800;"));
    DataHandle& handle = data();
    EXPECT_EQ(handle.getStoreInfo(ENERGY_NUM), 0);
    EXPECT_EQ(handle.getStoreInfo(GEMS_NUM), 0);
    EXPECT_FALSE(handle.spendPlayEnergy());
}

TEST_F(DataFixture, DamagedStoreFileIsKeptAsideAndTheGameStartsAfresh) {
    {
        // The stream has its own block so that the file is closed and complete before data() reads
        // it.
        std::ofstream out(m_folder / engine::UserDefault::kFileName, std::ios::binary);
        out << "this is no store\x01\x02";
    }
    // Must exist before data() loads the store, as the message is logged during loading.
    LogCapture log;
    DataHandle& handle = data();
    EXPECT_EQ(handle.getStoreInfo(ENERGY_NUM), 5);
    EXPECT_EQ(handle.getStoreInfo(GEMS_NUM), 800);

    std::vector<fs::path> aside;
    for (const auto& entry : fs::directory_iterator(m_folder)) {
        if (entry.path().filename().string().find(".damaged") != std::string::npos) aside.push_back(entry.path());
    }
    ASSERT_EQ(aside.size(), 1u);
    std::ifstream kept(aside[0], std::ios::binary);
    // The file set aside must hold the original bytes, so the player's data could still be
    // examined.
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), "this is no store\x01\x02");
    int naming = 0;
    for (const auto& line : log.lines()) naming += line.find(aside[0].string()) != std::string::npos;
    // Exactly one log line must give the full path of the kept file.
    EXPECT_EQ(naming, 1);
}

}  // namespace
