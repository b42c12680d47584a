// `fruit-lab board` from its command line: the options, the JSON it prints, its exit codes.
#include <rapidjson/document.h>

#include <fstream>

#include "BoardCommand.h"
#include "BoardTestSupport.h"

namespace boardtest {
namespace {

class BoardCommandTest : public BoardTest {
protected:
    int run(std::vector<std::string> words, std::string* out = nullptr) {
        std::vector<char*> argv;
        for (std::string& word : words) argv.push_back(word.data());
        ::testing::internal::CaptureStdout();
        ::testing::internal::CaptureStderr();
        const int status = runBoard(static_cast<int>(argv.size()), argv.data());
        const std::string printed = ::testing::internal::GetCapturedStdout();
        m_errors = ::testing::internal::GetCapturedStderr();
        if (out) *out = printed;
        return status;
    }
    std::string m_errors;
};

TEST_F(BoardCommandTest, PlaysACatalogueLevelAndPrintsJson) {
    std::string out;
    ASSERT_EQ(run({"--level", "4", "--seed", "9", "--moves", "swap:4,6,left", "--json"}, &out), 0) << m_errors;
    rapidjson::Document state;
    state.Parse(out.c_str());
    ASSERT_FALSE(state.HasParseError()) << out;
    EXPECT_EQ(state["level"].GetInt(), 4);
    EXPECT_EQ(state["moves_left"].GetInt(), DataHandle::getInstance()->getLevelInfo(4).stepLimit - 1);
    ASSERT_GE(state["overlays"].Size(), 1u);
    EXPECT_EQ(state["overlays"][0]["mode"].GetInt(), COMBO_COLOR);
}

TEST_F(BoardCommandTest, PlaysAMapWithRulesOfItsOwn) {
    const fs::path rules = fs::path(FRUIT_BINARY_DIR) / "tmp" / "board-command-rules.plist";
    fs::create_directories(rules.parent_path());
    std::ofstream(rules) << R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict>
<key>type</key><integer>3</integer><key>stepLimit</key><integer>9</integer>
<key>itemNum</key><integer>5</integer><key>taskType1</key><integer>2</integer>
<key>taskCount1</key><integer>40</integer></dict></plist>)";
    std::string out;
    const std::string map = std::string(FRUIT_RESOURCES_DIR) + "/mapdata/level_6.tmx";
    ASSERT_EQ(run({"--map", map, "--rules", rules.string(), "--seed", "1"}, &out), 0) << m_errors;
    EXPECT_NE(out.find("9 moves left"), std::string::npos) << out;
    EXPECT_NE(out.find("row 8:"), std::string::npos);
}

TEST_F(BoardCommandTest, BadCommandLinesAreRefused) {
    EXPECT_EQ(run({"--level", "4"}), 2);  // no seed
    EXPECT_NE(m_errors.find("--seed"), std::string::npos);
    EXPECT_EQ(run({"--level", "121", "--seed", "1"}), 2);
    EXPECT_EQ(run({"--level", "1", "--map", "x.tmx", "--rules", "y.plist", "--seed", "1"}), 2);
    EXPECT_EQ(run({"--level", "1", "--seed", "1", "--moves", "swap:1,1,north"}), 2);
    EXPECT_NE(m_errors.find("swap:1,1,north"), std::string::npos);
    EXPECT_EQ(run({"--map", "/nonexistent/level.tmx", "--rules", "/nonexistent/r.plist", "--seed", "1"}), 1);
    EXPECT_NE(m_errors.find("/nonexistent/level.tmx"), std::string::npos);
}

// A designer's working copy named by FRUIT_RESOURCES, here one whose catalogue has no maps
// beside it: the level cannot be opened, which must not pass for a played board.
TEST_F(BoardCommandTest, ALevelWithoutItsMapFailsInTheResourceFolderOfTheEnvironment) {
    const fs::path copy = fs::path(FRUIT_BINARY_DIR) / "tmp" / "resources-without-maps";
    fs::create_directories(copy / "data");
    fs::copy_file(fs::path(FRUIT_RESOURCES_DIR) / "data" / "MissionData.plist", copy / "data" / "MissionData.plist",
                  fs::copy_options::overwrite_existing);
    DataHandle::clean();
    ::setenv("FRUIT_RESOURCES", copy.c_str(), 1);
    const int status = run({"--level", "3", "--seed", "1"});
    ::unsetenv("FRUIT_RESOURCES");
    engine::FileUtils::instance().setResourceRoot(FRUIT_RESOURCES_DIR);
    EXPECT_EQ(status, 1);
    EXPECT_NE(m_errors.find("mapdata/level_3.tmx"), std::string::npos) << m_errors;
}

}  // namespace
}  // namespace boardtest
