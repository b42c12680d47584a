// `fruit-lab board` from its command line: the options, the JSON it prints, its exit codes.
#include <rapidjson/document.h>

#include <fstream>

#include "BoardCommand.h"
#include "BoardTestSupport.h"

namespace boardtest {
namespace {

// Runs the tool inside the test process through runBoard, on the folder, resources and log capture
// that BoardTest sets up for each test.
class BoardCommandTest : public BoardTest {
protected:
    // The words are taken by value because argv needs writable characters; the pointers stay valid
    // as `words` is not changed before runBoard returns. The list starts with the first option:
    // there is no program name in front and no closing null pointer.
    int run(std::vector<std::string> words, std::string* out = nullptr) {
        std::vector<char*> argv;
        for (std::string& word : words) argv.push_back(word.data());
        ::testing::internal::CaptureStdout();
        ::testing::internal::CaptureStderr();
        const int status = runBoard(static_cast<int>(argv.size()), argv.data());
        const std::string printed = ::testing::internal::GetCapturedStdout();
        // Replaced on every run, so a test must look at m_errors before it calls run() again.
        m_errors = ::testing::internal::GetCapturedStderr();
        if (out) *out = printed;
        return status;
    }
    std::string m_errors;
};

TEST_F(BoardCommandTest, PlaysACatalogueLevelAndPrintsJson) {
    std::string out;
    // ASSERT rather than EXPECT: after a failed run there would be no JSON worth parsing.
    ASSERT_EQ(run({"--level", "4", "--seed", "9", "--moves", "swap:4,6,left", "--json"}, &out), 0) << m_errors;
    rapidjson::Document state;
    state.Parse(out.c_str());
    ASSERT_FALSE(state.HasParseError()) << out;
    EXPECT_EQ(state["level"].GetInt(), 4);
    // The one swap costs one move. The limit comes from the catalogue, so a change to level 4's
    // rules does not break the test.
    EXPECT_EQ(state["moves_left"].GetInt(), DataHandle::getInstance()->getLevelInfo(4).stepLimit - 1);
    // Must stop the test when the list is empty, because the next line indexes its first element.
    ASSERT_GE(state["overlays"].Size(), 1u);
    EXPECT_EQ(state["overlays"][0]["mode"].GetInt(), COMBO_COLOR);
}

TEST_F(BoardCommandTest, PlaysAMapWithRulesOfItsOwn) {
    const fs::path rules = fs::path(FRUIT_BINARY_DIR) / "tmp" / "board-command-rules.plist";
    fs::create_directories(rules.parent_path());
    // The stream is a temporary, closed at the end of this statement, so the file is complete
    // before the tool reads it.
    std::ofstream(rules) << R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict>
<key>type</key><integer>3</integer><key>stepLimit</key><integer>9</integer>
<key>itemNum</key><integer>5</integer><key>taskType1</key><integer>2</integer>
<key>taskCount1</key><integer>40</integer></dict></plist>)";
    std::string out;
    const std::string map = std::string(FRUIT_RESOURCES_DIR) + "/mapdata/level_6.tmx";
    ASSERT_EQ(run({"--map", map, "--rules", rules.string(), "--seed", "1"}, &out), 0) << m_errors;
    // The 9 is the stepLimit of the rules written above, with no move played yet.
    EXPECT_NE(out.find("9 moves left"), std::string::npos) << out;
    EXPECT_NE(out.find("row 8:"), std::string::npos);
}

TEST_F(BoardCommandTest, BadCommandLinesAreRefused) {
    EXPECT_EQ(run({"--level", "4"}), 2);  // no seed
    EXPECT_NE(m_errors.find("--seed"), std::string::npos);
    // One past the last level, 120.
    EXPECT_EQ(run({"--level", "121", "--seed", "1"}), 2);
    EXPECT_EQ(run({"--level", "1", "--map", "x.tmx", "--rules", "y.plist", "--seed", "1"}), 2);
    EXPECT_EQ(run({"--level", "1", "--seed", "1", "--moves", "swap:1,1,north"}), 2);
    EXPECT_NE(m_errors.find("swap:1,1,north"), std::string::npos);
    // These words are well formed and only the files are absent, hence status 1 where the refused
    // command lines above give 2.
    EXPECT_EQ(run({"--map", "/nonexistent/level.tmx", "--rules", "/nonexistent/r.plist", "--seed", "1"}), 1);
    EXPECT_NE(m_errors.find("/nonexistent/level.tmx"), std::string::npos);
}

// Words the table does not take stop the tool with one line saying which, and status 2.
TEST_F(BoardCommandTest, RefusesUnknownOptionsAndMissingValuesInOneLine) {
    struct Row {
        std::vector<std::string> words;
        const char* line;
    };
    const Row rows[] = {
        {{"--level", "4", "--frobnicate"}, "fruit-lab board: unexpected argument \"--frobnicate\"\n"},
        {{"--level", "4", "--seed"}, "fruit-lab board: missing S after --seed\n"},
        {{"--level", "4", "--seed", "-3"}, "fruit-lab board: --seed takes a whole number 0 to 4294967295\n"},
        {{"--level", "four", "--seed", "1"}, "fruit-lab board: --level takes a level number 1 to 120\n"},
        {{"--seed", "1", "--level", "4", "extra"}, "fruit-lab board: unexpected argument \"extra\"\n"},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(run(row.words), 2) << row.line;
        // Compares the whole of the error output, newline included, so a second line of any kind
        // fails the row.
        EXPECT_EQ(m_errors, row.line);
    }
    std::string help;
    EXPECT_EQ(run({"--help"}, &help), 0);
    EXPECT_TRUE(help.starts_with("usage: fruit-lab board ")) << help;
    for (const char* option : {"--help", "--level N", "--map FILE.tmx", "--rules FILE.plist", "--seed S",
                               "--data DIR", "--moves LIST", "--json"}) {
        // The line break, two spaces and trailing space make each option open a help line of its
        // own with exactly this placeholder; a mention inside another option's description does
        // not count.
        EXPECT_NE(help.find(std::string("\n  ") + option + " "), std::string::npos) << option << " in\n" << help;
    }
}

struct DamagedMapRow {
    const char* name;
    const char* find;     // in level 6's map
    const char* replace;  // ... replaced by this; an empty `find` cuts the file in half
    const char* errorPart;
};

class DamagedMapTest : public BoardCommandTest, public ::testing::WithParamInterface<DamagedMapRow> {};

// A map file that cannot be played stops the tool with exit status 1 and one line naming the
// file and where it is damaged.
TEST_P(DamagedMapTest, StopsTheToolNamingTheFile) {
    const DamagedMapRow& row = GetParam();
    std::ifstream in(std::string(FRUIT_RESOURCES_DIR) + "/mapdata/level_6.tmx");
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (*row.find == '\0') {
        text.resize(text.size() / 2);
    } else {
        // Only the first occurrence is replaced, so a `find` text that is not unique damages the
        // earliest place in the file.
        const std::size_t at = text.find(row.find);
        // If level 6's map is edited and the text disappears, the row fails here instead of
        // running on an undamaged map.
        ASSERT_NE(at, std::string::npos) << row.find;
        text.replace(at, std::string_view(row.find).size(), row.replace);
    }
    const fs::path map = fs::path(FRUIT_BINARY_DIR) / "tmp" / (std::string("damaged-") + row.name + ".tmx");
    fs::create_directories(map.parent_path());
    std::ofstream(map) << text;
    // The damaged copy gets the neighbour the original has in mapdata, so that an absent cells.tsx
    // cannot be the cause of the failure.
    fs::copy_file(std::string(FRUIT_RESOURCES_DIR) + "/mapdata/cells.tsx", map.parent_path() / "cells.tsx",
                  fs::copy_options::overwrite_existing);
    EXPECT_EQ(run({"--map", map.string(), "--rules", std::string(FRUIT_RESOURCES_DIR) + "/data/MissionData.plist",
                   "--seed", "1"}),
              1);
    // The map's own path is required, so an error about the rules file would not pass.
    EXPECT_NE(m_errors.find(map.string()), std::string::npos) << m_errors;
    EXPECT_NE(m_errors.find(row.errorPart), std::string::npos) << m_errors;
}

// The last row changes the first tile of the first data block from 19 to 77. Tiled stores the top
// row first while the board counts rows from the bottom, so in a map 9 tiles high that tile is
// reported as cell (8,0). The names become part of the test names, which allow only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Rows, DamagedMapTest,
    ::testing::Values(
        DamagedMapRow{"truncated", "", "", "line"},
        DamagedMapRow{"layer_too_small", "name=\"Barrier\" width=\"8\" height=\"9\"",
                      "name=\"Barrier\" width=\"8\" height=\"1\"", "Barrier"},
        DamagedMapRow{"absurd_size", "width=\"8\" height=\"9\" tilewidth", "width=\"3000\" height=\"3000\" tilewidth",
                      "3000 x 3000"},
        DamagedMapRow{"unknown_background", "<data encoding=\"csv\">\n19,20,19,20", "<data encoding=\"csv\">\n77,20,19,20",
                      "layer \"MapBg\": tile 77 at cell (8,0)"}),
    [](const auto& info) { return std::string(info.param.name); });

// A designer's working copy named by FRUIT_RESOURCES, here one whose catalogue has no maps
// beside it: the level cannot be opened, which must not pass for a played board.
TEST_F(BoardCommandTest, ALevelWithoutItsMapFailsInTheResourceFolderOfTheEnvironment) {
    const fs::path copy = fs::path(FRUIT_BINARY_DIR) / "tmp" / "resources-without-maps";
    fs::create_directories(copy / "data");
    // With the catalogue in place level 3 is a known level, so what fails is opening its map and
    // not the command line.
    fs::copy_file(fs::path(FRUIT_RESOURCES_DIR) / "data" / "MissionData.plist", copy / "data" / "MissionData.plist",
                  fs::copy_options::overwrite_existing);
    DataHandle::clean();
    ::setenv("FRUIT_RESOURCES", copy.c_str(), 1);
    // The status is kept and checked only after the environment variable and the resource root are
    // put back, as both belong to the whole process and would otherwise carry over.
    const int status = run({"--level", "3", "--seed", "1"});
    ::unsetenv("FRUIT_RESOURCES");
    engine::FileUtils::instance().setResourceRoot(FRUIT_RESOURCES_DIR);
    EXPECT_EQ(status, 1);
    EXPECT_NE(m_errors.find("mapdata/level_3.tmx"), std::string::npos) << m_errors;
}

}  // namespace
}  // namespace boardtest
