// The board driver: its move language, its JSON, and that a seed and moves replay exactly.
#include <rapidjson/document.h>

#include "BoardTestSupport.h"

namespace boardtest {
namespace {

// Drives the board only through text: a move list is parsed, played on an opened level, and the
// outcome is read back from the state JSON and the driver's log. The first test needs no open
// level, as parsing is static. The other two open a level before they play, because the seed given
// there fixes the pieces dealt.
class DriverTest : public BoardTest {};

TEST_F(DriverTest, MalformedMoveListsAreRefusedWithTheMove) {
    // Refusals include values just past a limit: tools 0 and 6, while 5 parses below, and a wait
    // of 3601.
    const char* bad[] = {"swap:1,2", "swap:1,2,sideways", "tap:1", "tool:6,1,1", "tool:0,1,1",
                         "wait:-1",  "wait:soon",         "jump:1,1", "swap:a,b,up", "tap:1,2,3",
                         "wait:nan", "wait:inf",          "wait:1e9", "wait:3601"};
    for (const char* list : bad) {
        std::string error;
        EXPECT_FALSE(BoardDriver::parseMoves(list, error)) << list;
        EXPECT_NE(error.find(list), std::string::npos) << error;
    }
    std::string error;
    // Blanks and the empty entry between the two semicolons are skipped, which leaves four moves.
    // Down is -1 because rows count upwards from the bottom.
    auto moves = BoardDriver::parseMoves(" swap:3,2,down ; tap:0,0;;tool:5,1,4;wait:1.5 ", error);
    ASSERT_TRUE(moves) << error;
    ASSERT_EQ(moves->size(), 4u);
    EXPECT_EQ((*moves)[0].dr, -1);
    EXPECT_EQ((*moves)[2].tool, TOOL_COLUMN);
    EXPECT_FLOAT_EQ((*moves)[3].seconds, 1.5f);
    // An empty list is valid: a result without moves, not a parse failure.
    EXPECT_TRUE(BoardDriver::parseMoves("", error)->empty());
}

TEST_F(DriverTest, SameSeedAndMovesGiveTheSameState) {
    const std::string list = "swap:6,2,down;tap:0,0;swap:0,0,up;tool:2,4,4;wait:2";
    std::string first;
    for (int run = 0; run < 2; ++run) {
        openLevel(2, 42);
        moves(list);
        const std::string state = driver().stateJson();
        if (run == 0) {
            first = state;
        } else {
            EXPECT_EQ(state, first);
        }
    }
    openLevel(2, 43);
    moves(list);
    EXPECT_NE(driver().stateJson(), first);  // another seed deals other pieces
}

TEST_F(DriverTest, JsonHoldsTheBoardAndTheAccount) {
    openLevel(3, 1);
    moves("swap:6,2,down;swap:0,0,left");
    rapidjson::Document state;
    state.Parse(driver().stateJson().c_str());
    // Stop here on bad JSON, since rapidjson asserts when a member is looked up in a value that is
    // no object.
    ASSERT_FALSE(state.HasParseError());
    ASSERT_TRUE(state["cells"].IsArray());
    // Indexed by row, then column, with row 0 the lowest.
    ASSERT_EQ(state["cells"].Size(), 9u);
    ASSERT_EQ(state["cells"][0].Size(), 8u);
    EXPECT_EQ(state["cells"][8][0].GetInt(), 0);  // the map's top-left corner is outside
    EXPECT_EQ(state["cells"][0][1].GetInt(), at(0, 1)->getMapType());
    EXPECT_EQ(state["backgrounds"][2][1].GetInt(), 21);  // a layered background of level 3
    EXPECT_EQ(state["values"].Size(), 9u);
    ASSERT_TRUE(state["overlays"].IsArray());
    EXPECT_EQ(state["moves_left"].GetInt(), 23);
    EXPECT_EQ(state["goals"].Size(), 2u);
    EXPECT_EQ(state["goals"][1]["task"].GetInt(), TASK_LAYER_BG);
    EXPECT_EQ(state["goals"][1]["need"].GetInt(), 10);
    EXPECT_STREQ(state["state"].GetString(), "playing");
    ASSERT_EQ(state["log"].Size(), 1u);
    EXPECT_STREQ(state["log"][0].GetString(), "swap:0,0,left: no cell to swap with");
}

}  // namespace
}  // namespace boardtest
