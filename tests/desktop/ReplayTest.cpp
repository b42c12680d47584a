/*
 * Tests the text format of replays: written lines must read back as the same values, and damaged
 * text must be refused with an error saying what is wrong. Both kinds of test put a text into a
 * temporary file with writeTemp and hand its path to Replay::read, whose result holds either a
 * replay or an error.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "Replay.h"

namespace {

std::string writeTemp(const std::string& name, const std::string& text) {
    auto path = std::filesystem::temp_directory_path() / ("fruit-replay-test-" + name);
    // The unnamed stream is closed at the end of this statement, so the text is in the file before
    // the path is returned. A file left by an earlier run is overwritten.
    std::ofstream(path) << text;
    return path.string();
}

}  // namespace

TEST(ReplayTest, WrittenLinesReadBackExactly) {
    Replay::Input tap{Replay::Input::Kind::TouchBegan, 0, {123.456f, 0.1f}};
    Replay::Input back{Replay::Input::Kind::KeyReleased, 6, {}};
    // The number in front of a line is its frame, counted from 1. Frame 2 gets one input before
    // its step line and one after it, and both must land in frames[1] in that order.
    std::string text = Replay::headerLines(3, 99) + Replay::stepLine(1, 1 / 60.0f) + Replay::inputLine(2, tap) +
                       Replay::stepLine(2, 0.0123f) + Replay::inputLine(2, back);
    ReplayReadResult read = Replay::read(writeTemp("roundtrip", text));
    ASSERT_TRUE(read.replay) << read.error;
    const Replay& replay = *read.replay;
    EXPECT_EQ(replay.level, 3);
    EXPECT_EQ(replay.seed, 99u);
    ASSERT_EQ(replay.frames.size(), 2u);
    // Compared exactly: 1/60 has no finite decimal form, so a writer that rounded too early would
    // fail here.
    EXPECT_EQ(replay.frames[0].dt, 1 / 60.0f);
    EXPECT_TRUE(replay.frames[0].inputs.empty());
    EXPECT_EQ(replay.frames[1].dt, 0.0123f);
    ASSERT_EQ(replay.frames[1].inputs.size(), 2u);
    EXPECT_EQ(replay.frames[1].inputs[0].location, tap.location);
    EXPECT_EQ(replay.frames[1].inputs[1].kind, Replay::Input::Kind::KeyReleased);
    EXPECT_EQ(replay.frames[1].inputs[1].id, 6);
}

// name is both the suffix of the temporary file and the name of the test, so it must be unique and
// made of letters, digits or underscores.
struct BadReplayRow {
    const char* name;
    const char* text;
    const char* errorPart;
};

class BadReplayTest : public ::testing::TestWithParam<BadReplayRow> {};

TEST_P(BadReplayTest, IsRefusedNamingTheLine) {
    ReplayReadResult read = Replay::read(writeTemp(GetParam().name, GetParam().text));
    EXPECT_FALSE(read.replay);
    EXPECT_NE(read.error.find(GetParam().errorPart), std::string::npos) << read.error;
}

INSTANTIATE_TEST_SUITE_P(
    Rows, BadReplayTest,
    ::testing::Values(BadReplayRow{"empty", "", ":1: not a replay"},
                      BadReplayRow{"wrongFirstLine", "fruit-replay 2\nlevel 3\n", ":1: not a replay"},
                      BadReplayRow{"nanStep", "fruit-replay 1\n1 step nan\n", ":2: bad time step"},
                      BadReplayRow{"infiniteStep", "fruit-replay 1\n1 step inf\n", ":2: bad time step"},
                      BadReplayRow{"hugeStep", "fruit-replay 1\n1 step 1e9\n", ":2: bad time step"},
                      BadReplayRow{"levelTooHigh", "fruit-replay 1\nlevel 999\n", ":2: bad level"},
                      BadReplayRow{"levelNegative", "fruit-replay 1\nlevel -7\n", ":2: bad level"},
                      BadReplayRow{"levelWithTail", "fruit-replay 1\nlevel 3x\n", ":2: bad level"},
                      BadReplayRow{"noFrame", "fruit-replay 1\nstep 0x1p-6\n", ":2: a line must start"},
                      BadReplayRow{"backwards", "fruit-replay 1\n2 step 0x1p-6\n1 step 0x1p-6\n", ":3: frames out"},
                      BadReplayRow{"badStep", "fruit-replay 1\n1 step fast\n", "bad time step"},
                      BadReplayRow{"negativeStep", "fruit-replay 1\n1 step -0x1p-6\n", "bad time step"},
                      BadReplayRow{"keyWithTouchKind", "fruit-replay 1\n1 key began 6\n", "bad input"},
                      BadReplayRow{"touchWithoutPlace", "fruit-replay 1\n1 touch began 0\n", "bad location"},
                      BadReplayRow{"farAhead", "fruit-replay 1\n99999999 step 0x1p-6\n", "too far ahead"},
                      BadReplayRow{"farAheadInSmallJumps",
                                   "fruit-replay 1\n900000 step 0x1p-6\n1800000 step 0x1p-6\n", ":3: frame number too far ahead"},
                      BadReplayRow{"unknown", "fruit-replay 1\n1 jump\n", "unknown entry"}),
    [](const auto& info) { return std::string(info.param.name); });
