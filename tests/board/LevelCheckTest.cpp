// The lab's level checks on small fixtures: what gravity makes of a shape, the catalogue
// entry checks and the goal checks, each case named by the fault it must find (or not).
#include "BoardTestSupport.h"
#include "CatalogueCheck.h"
#include "GoalCheck.h"
#include "LevelMap.h"
#include "TutorialCheck.h"

namespace boardtest {
namespace {

// Feeds small hand-made maps and level entries to the checks, which append what they find to a
// fault list owned by the test. Each table row pairs its input with a piece of text that some
// fault line must contain, or with nullptr when the list must stay empty. Grids are written with
// the top row first, so row r of the board is string 8 - r. The last test checks the tutorial
// lessons against maps loaded from the resources, then against a map without their fruits.
bool mentions(const LevelFaults& faults, const std::string& text) {
    for (const LevelFault& fault : faults)
        if (fault.line().find(text) != std::string::npos) return true;
    return false;
}

// Used for failure messages, so that a failed expectation shows all faults found, not just that
// the wanted one is absent.
std::string lines(const LevelFaults& faults) {
    std::string out;
    for (const LevelFault& fault : faults) out += fault.line() + "\n";
    return out;
}

// A funnel: the two left columns stop above the lowest row, a pocket at (1,6) is closed
// from above by the outside cell (2,6) and from the upper left by (2,5).
const Grid kFunnel = {
    "_ _ _ _ _ _ _ .",
    "_ _ _ _ _ _ _ _",
    "_ _ _ _ _ _ _ _",
    "_ _ _ _ _ _ _ _",
    "_ _ _ _ _ _ _ _",
    "_ _ _ _ _ _ _ _",
    "_ _ _ _ _ . . .",
    ". . _ _ _ _ _ .",
    ". . _ _ _ _ _ .",
};

TEST(LevelMapTest, GravityOfAShape) {
    const LevelMap cells(*makeMap(kFunnel));
    EXPECT_EQ(cells.maxRow(), 8);
    EXPECT_EQ(cells.minRow(), 0);
    // The board's highest row is 8 and new pieces enter only in columns that reach it.
    EXPECT_FALSE(cells.isSpawnColumn(7));  // its top is row 7
    EXPECT_TRUE(cells.isRefillable(7, 7));  // by a slide from (8,6)
    EXPECT_TRUE(cells.isRefillable(1, 5));  // below the notch, from the upper left
    EXPECT_FALSE(cells.isRefillable(1, 6)); // outside above, outside upper left, outside upper right
    // Column 0 ends at row 2, two rows above the lowest row of the shape, so a piece falling
    // straight down stops there.
    EXPECT_FALSE(cells.fallsToLowestRow(8, 0));
    EXPECT_TRUE(cells.fallsToLowestRow(8, 3));
    EXPECT_FALSE(cells.fallsToLowestRow(8, 5));  // the notch at (2,5) cuts column 5
}

struct CatalogueRow {
    const char* name;
    engine::ValueMap entry;
    const char* fault;  // nullptr: none expected
};

// The base entry of the table below, free of faults itself, so a fault reported for a row comes
// from the keys that row changes.
engine::ValueMap soundEntry() {
    return {{"type", 3}, {"stepLimit", 25}, {"itemNum", 5}, {"Fruits", "1,2"}, {"taskType1", 1}, {"taskCount1", 20}};
}

// Works on its own copy and returns it, so calls can be nested to change two keys. A key that is
// absent is added, one that exists is overwritten.
engine::ValueMap with(engine::ValueMap entry, const std::string& key, engine::Value value) {
    entry[key] = std::move(value);
    return entry;
}

class CatalogueCheckTest : public ::testing::TestWithParam<CatalogueRow> {};

TEST_P(CatalogueCheckTest, FindsTheFault) {
    LevelFaults faults;
    CatalogueCheck(7, engine::Value(GetParam().entry), faults).run();
    if (!GetParam().fault) {
        EXPECT_TRUE(faults.empty()) << lines(faults);
    } else {
        // Other faults beside the expected one are tolerated; only a row with nullptr demands an
        // empty list.
        EXPECT_TRUE(mentions(faults, GetParam().fault)) << lines(faults);
    }
}

// Numbers written as text are accepted, so "20" passes while "many" does not. A key left out can
// be the fault: goal kind 15 without taskSubType2 is reported as colour 0, outside 1 to 6. In
// twice_the_same_goal, taskType3 repeats the 1 that the base entry already has in taskType1.
const CatalogueRow kCatalogueRows[] = {
    {"sound", soundEntry(), nullptr},
    {"count_as_text", with(soundEntry(), "taskCount1", "20"), nullptr},
    {"no_type", [] { auto e = soundEntry(); e.erase("type"); return e; }(), "key \"type\": missing"},
    {"type_out_of_range", with(soundEntry(), "type", 4), "key \"type\": 4 is none of"},
    {"moves_not_a_number", with(soundEntry(), "stepLimit", "many"), "\"many\" is not an integer"},
    {"too_few_colours", with(soundEntry(), "itemNum", 2), "key \"itemNum\": 2 is outside 3 to 6"},
    {"bad_fruit", with(soundEntry(), "Fruits", "1,,3"), "\"\" in \"1,,3\" is no colour"},
    {"goal_that_never_counts", with(soundEntry(), "taskType2", 13), "goal kind 13 never counts"},
    {"unknown_goal", with(soundEntry(), "taskType2", 16), "16 is no goal kind"},
    {"twice_the_same_goal", with(soundEntry(), "taskType3", 1), "only the first of the two ever counts"},
    {"colour_blocker_without_colour", with(with(soundEntry(), "taskType2", 15), "taskCount2", 4),
     "key \"taskSubType2\": 0 is outside 1 to 6"},
    {"no_goal", with(soundEntry(), "taskType1", 0), "the level has no goal"},
    {"boss_without_life", with(soundEntry(), "bossType", 1), "a boss needs life points"},
    {"unknown_boss", with(with(soundEntry(), "bossType", 3), "bossLife", 9), "key \"bossType\": 3 is outside"},
    {"rising_fruit_never_drops", with(with(soundEntry(), "rateSwapType", 26), "startRate", 0), "would never drop"},
};
// The row name becomes part of the test name, so it must be unique and hold only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Entries, CatalogueCheckTest, ::testing::ValuesIn(kCatalogueRows),
                         [](const ::testing::TestParamInfo<CatalogueRow>& info) { return info.param.name; });

struct GoalRow {
    const char* name;
    Grid cells;
    // Left empty in rows that are not about backgrounds.
    Grid backgrounds;
    LevelInfo rules;
    const char* fault;
};

const Grid kFull(9, "_ _ _ _ _ _ _ _");

// Puts one cell's content into a copy of the grid. Row 3 is string 5, counted from the top; the
// string is split into words first, so a content of two digits such as "32" still fills a single
// column. Expects row 0 to 8 and col 0 to 7.
Grid withCell(Grid grid, int row, int col, const std::string& word) {
    std::vector<std::string> line = words(grid[static_cast<std::size_t>(8 - row)]);
    line[static_cast<std::size_t>(col)] = word;
    std::string joined;
    for (const std::string& w : line) joined += (joined.empty() ? "" : " ") + w;
    grid[static_cast<std::size_t>(8 - row)] = joined;
    return grid;
}

class GoalCheckTest : public ::testing::TestWithParam<GoalRow> {};

TEST_P(GoalCheckTest, FindsTheFault) {
    const GoalRow& row = GetParam();
    LevelFaults faults;
    const LevelMap cells(*makeMap(row.cells, row.backgrounds));
    GoalCheck(7, row.rules, cells, faults).run();
    if (!row.fault) {
        EXPECT_TRUE(faults.empty()) << lines(faults);
    } else {
        EXPECT_TRUE(mentions(faults, row.fault)) << lines(faults);
    }
}

// Sets the boss fields on a copy, so that a table row can build its rules in one expression.
LevelInfo boss(LevelInfo rules, int type, int life) {
    rules.bossType = type;
    rules.bossLife = life;
    return rules;
}

// The faults come from a goal and a map that do not fit together. In collectible_stuck the piece
// at (6,0) can fall only to row 2 of the funnel, above the exit row. In
// collectibles_drop_into_a_short_column the map holds none, so both must drop in as new pieces,
// and column 0 would trap them. In coat_of_a_colour_not_dealt the coated piece needs colour 6
// while the rules deal 1 to 3.
const GoalRow kGoalRows[] = {
    {"fruit_dealt", kFull, {}, makeRules({1, 2, 3}, {{TASK_COLOR_2, 10}}), nullptr},
    {"fruit_not_dealt", kFull, {}, makeRules({1, 2, 3}, {{TASK_COLOR_5, 10}}), "colour 5, which the level may not deal"},
    {"collectible_stuck", withCell(kFunnel, 6, 0, "32"), {}, makeRules({1, 2, 3}, {{TASK_COLLECT, 1}}),
     "cell (6,0): a collectible whose column does not reach the lowest row"},
    {"collectibles_drop_into_a_short_column", kFunnel, {}, makeRules({1, 2, 3}, {{TASK_COLLECT, 2}}),
     "collectibles drop into column 0"},
    {"too_few_coated", withCell(kFull, 3, 3, "7"), {}, makeRules({1, 2, 3}, {{TASK_COATED, 2}}),
     "asks for 2 coated pieces; the map holds 1"},
    {"coat_of_a_colour_not_dealt", withCell(kFull, 3, 3, "12"), {}, makeRules({1, 2, 3}, {{TASK_COATED, 1}}),
     "cell (3,3): MapType 12 needs colour 6"},
    {"too_few_layers", kFull, withCell(Grid(9, ". . . . . . . ."), 2, 2, "23"), makeRules({1, 2, 3}, {{TASK_LAYER_BG, 3}}),
     "asks for 3 layered backgrounds; the map holds 1"},
    {"colour_blockers_not_dealt", kFull, {}, makeRules({1, 2, 3}, {{TASK_BAR_COL_NOFIX, 3, 4}}),
     "colour blockers of colour 4"},
    {"boss_without_life", kFull, {}, boss(makeRules({1, 2, 3}, {{TASK_COLOR_1, 5}}), 1, 0), "boss: no life points"},
};
INSTANTIATE_TEST_SUITE_P(Goals, GoalCheckTest, ::testing::ValuesIn(kGoalRows),
                         [](const ::testing::TestParamInfo<GoalRow>& info) { return info.param.name; });

// The tutorial's swap lessons agree with the shipped tutorial maps, and a map that moved a lit
// fruit away is caught.
TEST(TutorialCheckTest, ShippedLessonsHoldAndABrokenOneIsCaught) {
    for (const NewComerHelp::SwapLesson& lesson : NewComerHelp::swapLessons()) {
        // This is a plain TEST without a fixture, so it sets the root itself before a map is
        // loaded.
        engine::FileUtils::instance().setResourceRoot(FRUIT_RESOURCES_DIR);
        auto map = LevelSource::loadMap(lesson.level);
        // Must stop the test on failure, as the map is dereferenced below.
        ASSERT_TRUE(map) << lesson.level;
        LevelFaults faults;
        TutorialCheck(lesson.level, makeRules({1, 2, 3}), LevelMap(*map), faults).run();
        EXPECT_TRUE(faults.empty()) << lines(faults);
    }
    const NewComerHelp::SwapLesson& first = NewComerHelp::swapLessons().front();
    LevelFaults faults;
    // The full grid places no fruit, so the lit cells hold nothing for the lesson and its swap
    // lines up 0 cells. Both faults must be reported.
    TutorialCheck(first.level, makeRules({1, 2, 3}), LevelMap(*makeMap(kFull)), faults).run();
    EXPECT_TRUE(mentions(faults, "the tutorial lights this cell")) << lines(faults);
    EXPECT_TRUE(mentions(faults, "makes a match of 0 cells")) << lines(faults);
}

}  // namespace
}  // namespace boardtest
