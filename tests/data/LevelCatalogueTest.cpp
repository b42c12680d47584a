/*
 * Checks how one plist entry becomes a LevelInfo, and how the whole catalogue is loaded or
 * rejected. The parsing tests build small entries from text and pass them to the static
 * parseLevelInfo, so they need neither a store nor an instance. The catalogue tests go through
 * DataHandle itself: the shipped data must satisfy the limits of a playable level, and broken data
 * must give an exact message and an empty table. The resource root has to be set before the
 * instance is made.
 */
#include <gtest/gtest.h>

#include <array>

#include "DataTestSupport.h"
#include "engine/PropertyList.h"

namespace {

using datatest::DataFixture;
namespace fs = std::filesystem;

// One catalogue entry as a plist editor saves it.
engine::Value entryFrom(const std::string& body) {
    // The body goes inside the root dictionary as it stands, so callers pass finished key and
    // value elements. An empty body gives an entry with no keys, which the tests for defaults use.
    const std::string xml =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
        "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
        "<plist version=\"1.0\">\n<dict>\n" +
        body + "</dict>\n</plist>\n";
    engine::PlistReadResult result = engine::readPropertyList(xml);
    // A failed expectation doesn't end the function, so the return below checks again before it
    // dereferences the result. A null value is then returned and the calling test goes on.
    EXPECT_TRUE(result.value) << result.error;
    return result.value ? *result.value : engine::Value();
}

std::string intKey(const std::string& key, int value) {
    return "\t<key>" + key + "</key>\n\t<integer>" + std::to_string(value) + "</integer>\n";
}
// The text is inserted without escaping, so a value holding "&" or "<" would make the XML
// malformed.
std::string textKey(const std::string& key, const std::string& value) {
    return "\t<key>" + key + "</key>\n\t<string>" + value + "</string>\n";
}

using Goals = std::vector<std::array<int, 3>>;  // type, count, sub-type

// Flattens the targets into arrays of plain numbers, which can be compared in one step and printed
// by the test library on a mismatch.
Goals goalsOf(const LevelInfo& info) {
    Goals goals;
    for (const auto& t : info.targets) goals.push_back({t.taskType, t.taskCount, t.subType});
    return goals;
}

struct GoalRow {
    const char* what;
    std::string body;
    Goals goals;
};

TEST(LevelCatalogue, ReadsGoalsInKeyOrderSkippingZeroTypes) {
    // The number in a key ties type, count and sub-type together, and a gap doesn't end the
    // search: goals 1 and 3 both arrive though 2 is absent. Type 0 drops its goal whatever the
    // count, here 9. A missing count reads as 0 and keeps the goal. Types 14 and 15 keep a
    // sub-type such as 3 or 6, while 7 is out of range and reads as 0; type 10 gets 0 even though
    // its key says 2.
    const GoalRow rows[] = {
        {"type 0 then type 4", intKey("taskType1", 0) + intKey("taskCount1", 9) +
                                   intKey("taskType2", 4) + intKey("taskCount2", 20),
         {{4, 20, 0}}},
        {"goals 1 and 3", intKey("taskType1", 2) + intKey("taskCount1", 10) +
                              intKey("taskType3", 9) + intKey("taskCount3", 4),
         {{2, 10, 0}, {9, 4, 0}}},
        {"four goals", intKey("taskType1", 1) + intKey("taskType2", 8) + intKey("taskType3", 11) +
                           intKey("taskType4", 12) + intKey("taskCount4", 6),
         {{1, 0, 0}, {8, 0, 0}, {11, 0, 0}, {12, 6, 0}}},
        {"counts as text", textKey("taskType1", "3") + textKey("taskCount1", "25"), {{3, 25, 0}}},
        {"no goals", "", {}},
        // A colour-blocker goal carries its colour; other goals ignore the key.
        {"colour blockers", intKey("taskType1", 14) + intKey("taskCount1", 5) +
                                intKey("taskSubType1", 3) + intKey("taskType2", 15) +
                                intKey("taskCount2", 2) + intKey("taskSubType2", 6) +
                                intKey("taskType3", 10) + intKey("taskSubType3", 2),
         {{14, 5, 3}, {15, 2, 6}, {10, 0, 0}}},
        {"colour blocker colour out of range", intKey("taskType1", 15) + intKey("taskCount1", 5) +
                                                   intKey("taskSubType1", 7),
         {{15, 5, 0}}},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(goalsOf(DataHandle::parseLevelInfo(entryFrom(row.body))), row.goals) << row.what;
    }
}

TEST(LevelCatalogue, SplitsFruitsAtCommas) {
    struct Row {
        engine::Value fruits;
        std::vector<std::int32_t> colours;
    };
    // An empty piece between commas becomes 0, so "1,,3" gives three colours, but a trailing comma
    // adds none. Empty text and a missing key both give an empty list.
    const Row rows[] = {
        {engine::Value("2"), {2}},
        {engine::Value("2,5,7"), {2, 5, 7}},
        {engine::Value(""), {}},
        {engine::Value(), {}},  // key missing
        {engine::Value("1,,3"), {1, 0, 3}},
        {engine::Value("4,"), {4}},
        {engine::Value(2), {2}},  // saved as a number by the editor
    };
    for (const auto& row : rows) {
        engine::ValueMap entry;
        // A null value stands for a missing key, so nothing is put into the map. Storing the null
        // would test a key that is present but empty.
        if (!row.fruits.isNull()) entry["Fruits"] = row.fruits;
        EXPECT_EQ(DataHandle::parseLevelInfo(engine::Value(entry)).requiredColours, row.colours)
            << row.fruits.asString();
    }
}

TEST(LevelCatalogue, ReadsTheNumberKeysWithTheirDefaults) {
    // startRate is given as text while its neighbours are integers, so both forms must convert to
    // the same kind of number.
    const LevelInfo info = DataHandle::parseLevelInfo(entryFrom(
        intKey("type", 2) + intKey("stepLimit", 90) + intKey("itemNum", 5) +
        intKey("starScore", 3000) + intKey("isRate", 5) + intKey("bossType", 1) +
        intKey("bossLife", 40) + intKey("rateSwapType", 27) + textKey("startRate", "100") +
        intKey("rateOfIncrease", 10)));
    EXPECT_EQ(info.type, 2);
    EXPECT_EQ(info.stepLimit, 90);
    EXPECT_EQ(info.itemNum, 5);
    EXPECT_EQ(info.starScore, 3000);
    EXPECT_TRUE(info.isRate);  // any non-zero value
    EXPECT_EQ(info.bossType, 1);
    EXPECT_EQ(info.bossLife, 40);
    EXPECT_EQ(info.rateSwapType, 27);
    EXPECT_EQ(info.startRate, 100);
    EXPECT_EQ(info.rateOfIncrease, 10);
    EXPECT_EQ(info.maxRate, 0);  // absent: no cap

    // Every key absent: "type" too reads 0 once the entry is read.
    const LevelInfo empty = DataHandle::parseLevelInfo(entryFrom(""));
    EXPECT_EQ(empty.type, 0);
    EXPECT_FALSE(empty.isRate);
    EXPECT_TRUE(empty.targets.empty());
}

TEST_F(DataFixture, ShippedCatalogueHoldsAHundredAndTwentyPlayableLevels) {
    DataHandle& handle = data();
    // The size is asserted and not just expected, because the loop below looks up levels 1 to 120
    // and makes sense only if they were loaded.
    ASSERT_EQ(handle.getLevelInfos().size(), 120u);
    for (int level = 1; level <= 120; ++level) {
        SCOPED_TRACE(level);
        const LevelInfo& info = handle.getLevelInfo(level);
        EXPECT_TRUE(info.type == 1 || info.type == 2 || info.type == 3);
        // Types 2 and 3 need a positive stepLimit. Type 1 is exempt from this check, so its
        // entries may leave the key out and read 0.
        if (info.type != 1) {
            EXPECT_GT(info.stepLimit, 0);
        }
        EXPECT_GE(info.itemNum, 3);
        EXPECT_LE(info.itemNum, 6);
        EXPECT_FALSE(info.targets.empty());
        EXPECT_LE(info.targets.size(), 4u);
        // Parsing accepts a missing count as 0, so this is where the shipped levels are held to
        // having a real amount for each goal.
        for (const auto& goal : info.targets) EXPECT_GT(goal.taskCount, 0);
        if (info.rateSwapType != 0) {
            EXPECT_GT(info.startRate, 0);  // a zero weight would never drop
        }
    }
    EXPECT_EQ(handle.getLevelInfos().count(121), 0u);
    // The instance keeps the error from its own loading, while checkLevelCatalogue gives its
    // answer without one. An empty string means success in both.
    EXPECT_EQ(handle.getCatalogueError(), "");
    EXPECT_EQ(DataHandle::checkLevelCatalogue(), "");
}

// The catalogue is the game's content: without it the game does not start. The keeper says
// which file and which entry, and keeps no half-read table.
class BrokenCatalogue : public DataFixture {
protected:
    // Takes effect for an instance made afterwards, since the catalogue is read when the instance
    // is created.
    void useResources(const fs::path& root) { engine::FileUtils::instance().setResourceRoot(root); }
};

TEST_F(BrokenCatalogue, NamesTheFileAndTheEntryAndKeepsNoLevels) {
    const fs::path fixtures = fs::path(FRUIT_FIXTURES_DIR) / "data";
    struct Row {
        fs::path root;
        const char* message;
    };
    // The first two roots hold a catalogue with one bad entry, and the message names that entry's
    // key. The last is the test's own folder, which has no catalogue at all, so the reader's error
    // is carried along in parentheses.
    const Row rows[] = {
        {fixtures / "catalogue_missing_entry", R"(level catalogue "data/MissionData.plist": entry "7" is missing)"},
        {fixtures / "catalogue_not_dictionary",
         R"(level catalogue "data/MissionData.plist": entry "2" is not a dictionary)"},
        {m_folder, R"(level catalogue "data/MissionData.plist": cannot be read (file not found: data/MissionData.plist))"},
    };
    for (const auto& row : rows) {
        useResources(row.root);
        EXPECT_EQ(DataHandle::checkLevelCatalogue(), row.message) << row.root;
        DataHandle* handle = DataHandle::getInstance();
        EXPECT_EQ(handle->getCatalogueError(), row.message) << row.root;
        EXPECT_TRUE(handle->getLevelInfos().empty()) << row.root;
        // Drops the instance so that the next row builds a new one from its own root. A kept
        // instance would still report this row's error.
        DataHandle::clean();
    }
}

}  // namespace
