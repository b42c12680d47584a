// The script driver itself: how lines are read, and what a step that cannot be done reports.
#include "ShellTestSupport.h"
#include "data/MusicHandle.h"
#include "driver/GameScript.h"

namespace shelltest {
namespace {

// A line of script and the kind of step it must be read as. Lines that cannot be read have a kind
// of their own, Invalid, so they fit in the same table.
struct LineCase {
    const char* line;
    ScriptStep::Kind kind;
};

// Many rows stand on either side of a rule. After "tap", one word is a name, two numbers are a
// point and three are refused. A wait of 3600 is accepted but 1e9, nan and negative values are
// not, and level 5 is read while 121 is refused. A new kind of step needs a row that is read and
// one that is not.
const LineCase kLines[] = {
    {"tap touchPlayBtn", ScriptStep::Kind::Tap},
    {"tap 400 640", ScriptStep::Kind::TapAt},
    {"drag 100 100 300 100", ScriptStep::Kind::Drag},
    {"drag 100 100 300 100 0.5", ScriptStep::Kind::Drag},
    {"swap 3 4 up", ScriptStep::Kind::Swap},
    {"hint", ScriptStep::Kind::Hint},
    {"back", ScriptStep::Kind::Back},
    {"level 5", ScriptStep::Kind::Level},
    {"level 121", ScriptStep::Kind::Invalid},
    {"level", ScriptStep::Kind::Invalid},
    {"autoplay", ScriptStep::Kind::Autoplay},
    {"autoplay 120", ScriptStep::Kind::Autoplay},
    {"autoplay soon", ScriptStep::Kind::Invalid},
    {"autoplay 1 2", ScriptStep::Kind::Invalid},
    {"background", ScriptStep::Kind::Background},
    {"foreground", ScriptStep::Kind::Foreground},
    {"wait 0.5", ScriptStep::Kind::Wait},
    {"until scene GameMainLayer", ScriptStep::Kind::Until},
    {"until dialog SettingNode 3", ScriptStep::Kind::Until},
    {"until rest", ScriptStep::Kind::Until},
    {"dump state.json", ScriptStep::Kind::Dump},
    {"shot title.png", ScriptStep::Kind::Shot},
    {"jump", ScriptStep::Kind::Invalid},
    {"tap", ScriptStep::Kind::Invalid},
    {"tap 1 2 3", ScriptStep::Kind::Invalid},
    {"swap 3 4 sideways", ScriptStep::Kind::Invalid},
    {"wait -1", ScriptStep::Kind::Invalid},
    {"wait soon", ScriptStep::Kind::Invalid},
    {"wait 3600", ScriptStep::Kind::Wait},
    {"wait 1e9", ScriptStep::Kind::Invalid},  // would run for ever
    {"wait nan", ScriptStep::Kind::Invalid},
    {"until rest 1e30", ScriptStep::Kind::Invalid},
    {"drag 100 100 300 100 inf", ScriptStep::Kind::Invalid},
    {"until scene", ScriptStep::Kind::Invalid},
    {"until rest 2 3", ScriptStep::Kind::Invalid},
    {"back now", ScriptStep::Kind::Invalid},
    {"dump", ScriptStep::Kind::Invalid},
    {"\v\f", ScriptStep::Kind::Invalid},  // white space the reader does not skip as blank
    {"input fingers", ScriptStep::Kind::Input},
    {"input mouse", ScriptStep::Kind::Input},
    {"input pen", ScriptStep::Kind::Invalid},
    {"finger2 100 200", ScriptStep::Kind::SecondFinger},
    {"finger2 100", ScriptStep::Kind::Invalid},
    {"surface-lost", ScriptStep::Kind::SurfaceLost},
    {"terminate", ScriptStep::Kind::Terminate},
};

// Parsing does not drop a bad line: it yields one step of kind Invalid, so each row gives exactly
// one step. The size is asserted first because steps[0] is read next.
TEST(GameScriptTest, ReadsEachKindOfLine) {
    for (const LineCase& c : kLines) {
        const std::vector<ScriptStep> steps = GameScript::parse(c.line);
        ASSERT_EQ(steps.size(), 1u) << c.line;
        EXPECT_EQ(steps[0].kind, c.kind) << c.line;
    }
}

TEST(GameScriptTest, SkipsBlankAndCommentLinesAndKeepsLineNumbers) {
    const std::vector<ScriptStep> steps = GameScript::parse("# start\n\n  wait 1\r\nswap 0 1 left\n");
    ASSERT_EQ(steps.size(), 2u);
    EXPECT_EQ(steps[0].line, 3);
    EXPECT_EQ(steps[1].line, 4);
    EXPECT_EQ(steps[1].dc, -1);
    EXPECT_EQ(steps[1].dr, 0);
}

// Headless runs that draw nothing have no SDL queue: the steps that need one say so.
TEST_F(ShellTest, StepsThatNeedSdlsEventsFailWithoutThem) {
    start();
    for (const char* step : {"input fingers", "finger2 10 10\ntap 10 10", "surface-lost", "terminate"}) {
        // Calls the driver directly, since the fixture's play() would turn the expected 3 into a
        // test failure. The game stays usable after a failed script, so one game serves the whole
        // loop.
        EXPECT_EQ(game().play(step), 3) << step;
        EXPECT_NE(game().failure().find("SDL's events"), std::string::npos) << game().failure();
    }
    EXPECT_EQ(game().play("input mouse"), 0) << "the mouse is what headless input already is";
}

TEST_F(ShellTest, ATapOnANameNotShownFailsNamingTheLineAndTheVisibleNames) {
    start();
    toTitle();
    EXPECT_EQ(game().play("wait 0.1\ntap touchQuitBtn\ntap touchMusicBtn"), 3);
    EXPECT_NE(game().failure().find("line 2"), std::string::npos) << game().failure();
    EXPECT_NE(game().failure().find("touchPlayBtn"), std::string::npos) << game().failure();
    EXPECT_TRUE(MusicHandle::getInstance()->getBgmOn()) << "the run stopped at the failed step";
}

TEST_F(ShellTest, AnUntilThatTimesOutAndAnUnknownStepFail) {
    start();
    // The number at the end is the step's own time limit, so this gives up after half a second
    // instead of a longer default.
    EXPECT_EQ(game().play("until dialog SettingNode 0.5"), 3);
    EXPECT_NE(game().failure().find("timed out"), std::string::npos) << game().failure();
    // An unknown word is reported by play() with its line number, in the same way as a step that
    // cannot be carried out.
    EXPECT_EQ(game().play("wait 0.1\nleap"), 3);
    EXPECT_NE(game().failure().find("line 2"), std::string::npos) << game().failure();
}

TEST_F(ShellTest, SwapAndHintPlayTheBoard) {
    start(1);
    DataHandle::getInstance()->setNewComerHelp();  // level 1's tutorial would allow one swap only
    play("until rest 5");
    // Read only once the board is at rest, so that the difference afterwards comes from the hint
    // alone.
    const int before = state()["board"]["moves_left"].GetInt();
    // The hint step makes a move and does not just show one: it costs exactly one of the moves
    // left.
    play("hint\nuntil rest 20");
    EXPECT_EQ(state()["board"]["moves_left"].GetInt(), before - 1);
    EXPECT_EQ(game().play("swap 0 0 down"), 3) << "a cell off the board";
}

TEST_F(ShellTest, TheStateNamesTheSceneItsButtonsAndTheStore) {
    start();
    toTitle();
    // Kept in a variable because the values read below live in this document and not in copies of
    // their own.
    const rapidjson::Document s = state();
    ASSERT_TRUE(s.IsObject());
    EXPECT_GT(s["frame"].GetUint64(), 0u);
    EXPECT_STREQ(s["scene"].GetString(), "GameMainLayer");
    EXPECT_TRUE(s["board"].IsNull());
    // Without this flag the test would pass if the button were missing, since the loop would then
    // check nothing. The name hides the fixture's play() for the rest of the test.
    bool play = false;
    for (const auto& touchable : s["touchables"].GetArray()) {
        if (std::string(touchable["name"].GetString()) != "touchPlayBtn") continue;
        play = true;
        EXPECT_GT(touchable["w"].GetDouble(), 0);
        // x is the left edge, so x plus half the width is the button's centre, which must lie
        // within 1 of 400.
        EXPECT_NEAR(touchable["x"].GetDouble() + touchable["w"].GetDouble() / 2, 400, 1);
    }
    EXPECT_TRUE(play);
    EXPECT_TRUE(s["store"]["slots"].IsArray());
    EXPECT_GE(s["sent"].GetArray().Size(), 2u);
}

}  // namespace
}  // namespace shelltest
