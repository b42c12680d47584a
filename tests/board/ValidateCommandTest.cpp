// `fruit-lab validate` on a designer's working copy (FRUIT_RESOURCES): each fault a designer
// makes, made once in a broken copy of the shipped levels, is caught with one line naming the
// level and the cell or key; an untouched level passes.
#include <algorithm>
#include <fstream>
#include <functional>
#include <regex>

#include "BoardTestSupport.h"
#include "support/FileText.h"
#include "ValidateCommand.h"

namespace boardtest {
namespace {

// The working copy's catalogue and maps as text, edited in place.
struct Copy {
    // The text of MissionData.plist. Edits change only this string; workingCopy writes it back to
    // disk afterwards.
    std::string catalogue;
    std::map<int, std::string> maps;

    // Sets an integer key of one level's entry.
    void set(int level, const std::string& key, int value) {
        // Each search starts at the hit before it, so the key found is the first one after the
        // level's own "<key>" tag. The key must already stand in that level's entry, since the
        // search does not stop where the entry ends.
        const std::size_t entry = catalogue.find("<key>" + std::to_string(level) + "</key>");
        const std::size_t at = catalogue.find("<key>" + key + "</key>", entry);
        // The 9 is the length of "<integer>", so this is the position of the first digit. The
        // replacement runs up to the closing tag, so the new number may have more or fewer digits
        // than the old one.
        const std::size_t open = catalogue.find("<integer>", at) + 9;
        catalogue.replace(open, catalogue.find("</integer>", open) - open, std::to_string(value));
    }
    // Sets the first cells of one row (board row, 8 at the top) of a map layer: "0,0" clears
    // the first two.
    void setRow(int level, const std::string& layer, int row, const std::string& cells) {
        std::string& map = maps[level];
        // Goes from the layer's name to its "<data" tag and on to the line after it, which holds
        // the top row of cells.
        std::size_t at = map.find('\n', map.find("<data", map.find("name=\"" + layer + "\""))) + 1;
        // The text lists rows from the top down: row 8 skips no line, row 5 skips three, row 0
        // skips eight.
        for (int y = 0; y < 8 - row; ++y) at = map.find('\n', at) + 1;
        std::size_t end = at;
        // One pass for each value given (commas plus one). Each pass moves the end just past the
        // next separator, a comma or the line end. In "7,8,9" two values put the end at 4.
        for (std::size_t i = 0; i <= static_cast<std::size_t>(std::count(cells.begin(), cells.end(), ',')); ++i)
            end = map.find_first_of(",\n", end) + 1;
        // Stopping one short of the end keeps the last separator, so the row keeps its number of
        // cells: "7,8,9" set to "0,0" becomes "0,0,9".
        map.replace(at, end - 1 - at, cells);
    }
};

// One row of the table below: the edit that makes the fault, the level to check, and the output
// that must follow.
struct Fault {
    const char* name;
    int level;
    std::function<void(Copy&)> breakIt;
    const char* line;  // the one fault line expected (a regular expression)
};

// Runs the command inside the test process on a changed copy of the resources. Each run overwrites
// the captured texts, so a test must look at them before the next run.
class ValidateCommandTest : public BoardTest {
protected:
    // A copy of the resources that shares everything but the catalogue and the maps.
    fs::path workingCopy(const std::function<void(Copy&)>& breakIt = {}) {
        // One folder per test: CTest runs them side by side.
        const fs::path copy = fs::path(FRUIT_BINARY_DIR) / "tmp" /
                              ("validate-copy-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        // Clears what an earlier call left, as one test may ask for several copies under the same
        // name. Copying or linking onto existing entries would throw.
        fs::remove_all(copy);
        fs::create_directories(copy);
        for (const auto& entry : fs::directory_iterator(FRUIT_RESOURCES_DIR)) {
            const auto name = entry.path().filename();
            // These two folders are edited, so they must be real copies: writing through a link
            // would change the shipped files. The rest is only linked, which saves copying it.
            if (name == "mapdata" || name == "data") {
                fs::copy(entry.path(), copy / name, fs::copy_options::recursive);
            } else {
                fs::create_symlink(entry.path(), copy / name);
            }
        }
        // Without an edit the copy stays exactly as shipped.
        if (!breakIt) return copy;
        Copy text{readFile(copy / "data" / "MissionData.plist"), {}};
        for (int level = 1; level <= 13; ++level)
            text.maps[level] = readFile(copy / "mapdata" / ("level_" + std::to_string(level) + ".tmx"));
        breakIt(text);
        // The catalogue and all thirteen maps are written back, whether the edit touched them or
        // not.
        std::ofstream(copy / "data" / "MissionData.plist", std::ios::trunc) << text.catalogue;
        for (const auto& [level, map] : text.maps)
            std::ofstream(copy / "mapdata" / ("level_" + std::to_string(level) + ".tmx"), std::ios::trunc) << map;
        return copy;
    }

    int run(const fs::path& resources, std::vector<std::string> words) {
        // The pointers lead into the strings of the by-value parameter, which stay alive and
        // unchanged in place until the command returns.
        std::vector<char*> argv;
        for (std::string& word : words) argv.push_back(word.data());
        ::setenv("FRUIT_RESOURCES", resources.c_str(), 1);
        // A test can run the command on several copies in turn, so DataHandle is cleaned before
        // each run.
        DataHandle::clean();
        ::testing::internal::CaptureStdout();
        ::testing::internal::CaptureStderr();
        const int status = runValidate(static_cast<int>(argv.size()), argv.data());
        // Both captures must end here, because googletest allows only one capture per stream at a
        // time and the next run starts new ones.
        m_out = ::testing::internal::GetCapturedStdout();
        m_err = ::testing::internal::GetCapturedStderr();
        ::unsetenv("FRUIT_RESOURCES");
        // Points the process back at the shipped resources, so later code does not go on reading
        // the copy.
        engine::FileUtils::instance().setResourceRoot(FRUIT_RESOURCES_DIR);
        // The tests expect 0 for no fault, 1 for a fault found and 2 for a level number that does
        // not exist.
        return status;
    }
    std::string m_out;
    std::string m_err;
};

TEST_F(ValidateCommandTest, EachDesignFaultIsOneLineNamingIt) {
    // The fruit bounds agree with four fruit a move: 999 / 4 rounds up to 250, and 20 / 4 is 5.
    const Fault faults[] = {
        {"fruit beyond what the moves yield", 11, [](Copy& c) { c.set(11, "taskCount2", 999); },
         "level 11: goals: goal 2 \\(999 fruit of colour 2 on 5 colours\\) needs at least 250 moves; the level gives 26 "
         "moves"},
        {"too few moves for the goals", 11, [](Copy& c) { c.set(11, "stepLimit", 1); },
         "level 11: goals: goal 1 \\(16 pieces of goal kind 8\\) needs at least 6 moves, goal 2 \\(20 fruit of colour 2 "
         "on 5 colours\\) at least 5 moves; the level gives 1 move"},
        {"collectibles beyond what is placed", 9, [](Copy& c) { c.set(9, "taskCount1", 40); },
         "level 9: goals: goal 1 \\(40 collectibles, 4 placed and the rest dropping in\\) needs at least 76 moves; the "
         "level gives 64 moves"},
        {"a time level under 20 s", 10, [](Copy& c) { c.set(10, "stepLimit", 3); },
         "level 10: key \"stepLimit\": a time level of 3 s: give at least 20 s"},
        {"kind 1, which cannot be lost", 11, [](Copy& c) { c.set(11, "type", 1); },
         "level 11: key \"type\": 1 \\(no limit\\): the level can never be lost; give it moves \\(3\\) or seconds \\(2\\)"},
        {"an entry given twice", 11,
         [](Copy& c) {
             // Level 12's entry once more under "11", at the end of the catalogue.
             const std::size_t from = c.catalogue.find("<key>12</key>");
             // The 7 is the length of "</dict>", so the copied part includes the closing tag. The
             // 13 below is the length of "<key>12</key>", which the new key replaces.
             const std::size_t to = c.catalogue.find("</dict>", from) + 7;
             const std::string again = "<key>11</key>" + c.catalogue.substr(from + 13, to - from - 13) + "\n";
             c.catalogue.insert(c.catalogue.rfind("</dict>"), again);
         },
         "level 11: catalogue: entry \"11\" is given twice, at lines [0-9]+ and [0-9]+ of \"data/MissionData.plist\": "
         "the game plays the later one"},
        {"a row cut out of the shape", 11,
         [](Copy& c) {
             // Both layers lose the row. With only Border cleared, the leftover background would
             // be reported instead, as the damaged map test shows. Below row 5 lie five rows of
             // eight, the 40 cells named in the message.
             c.setRow(11, "Border", 5, "0,0,0,0,0,0,0,0");
             c.setRow(11, "MapBg", 5, "0,0,0,0,0,0,0,0");
         },
         "level 11: cells \\(4,0\\)-\\(4,7\\) \\(3,0\\)-\\(3,7\\) \\(2,0\\)-\\(2,7\\) \\(1,0\\)-\\(1,7\\) \\(0,0\\)-\\(0,7\\): "
         "nothing can refill these 40 cells once they are empty: the gap in the shape at \\(5,0\\)-\\(5,7\\) above lets "
         "no piece through"},
        {"a line of three on every opening board", 11, [](Copy& c) { c.setRow(11, "Barrier", 0, "25,25,25"); },
         "level 11: cell \\(0,0\\): a line of three stands at the start \\(seeds 1, 2, 3\\)"},
    };
    for (const Fault& fault : faults) {
        SCOPED_TRACE(fault.name);
        const fs::path copy = workingCopy(fault.breakIt);
        EXPECT_EQ(run(copy, {"--level", std::to_string(fault.level)}), 1) << m_err;
        // The whole output must match, so a second fault line would fail the test too. The summary
        // goes to the error stream and is checked apart.
        EXPECT_TRUE(std::regex_match(m_out, std::regex(std::string(fault.line) + "\n"))) << m_out;
        EXPECT_TRUE(std::regex_search(m_err, std::regex("1 level checked, 1 fault\n"))) << m_err;
    }
}

TEST_F(ValidateCommandTest, ADamagedMapFailsNamingTheLevelAndTheCell) {
    const fs::path copy = workingCopy([](Copy& c) { c.setRow(11, "Border", 8, "0"); });
    EXPECT_EQ(run(copy, {"--level", "11"}), 1) << m_err;
    EXPECT_TRUE(std::regex_search(m_out, std::regex("level 11: cell \\(8,0\\): MapBg background outside the board shape")))
        << m_out;
    // The same copy passes for level 12: with "--level", a fault in another level does not count.
    EXPECT_EQ(run(copy, {"--level", "12"}), 0) << m_out;
    EXPECT_TRUE(m_out.empty()) << m_out;
    EXPECT_EQ(run(copy, {"--level", "0"}), 2);
}

// Best of 50: six moves cannot clear sixteen layered cells, though no bound forbids it.
TEST_F(ValidateCommandTest, PlayFindsALevelNoBotRunWins) {
    // Six is exactly the bound that the fault table expects for goal 1, so the plain check passes
    // and only playing the level shows the problem.
    const fs::path copy = workingCopy([](Copy& c) { c.set(11, "stepLimit", 6); });
    EXPECT_EQ(run(copy, {"--level", "11"}), 0) << m_out;
    EXPECT_EQ(run(copy, {"--level", "11", "--play", "--jobs", "4"}), 1) << m_err;
    // The run count and the seed are not passed in, so this also pins the defaults of 50 and 1.
    // Exact text means that four jobs must not alter the result.
    EXPECT_EQ(m_out, "level 11: bot: no run of 50 won (greedy bot, seed 1): the goals do not fit the limit\n");
    EXPECT_EQ(run(copy, {"--level", "12", "--play", "--jobs", "4"}), 0) << m_out;
}

}  // namespace
}  // namespace boardtest
