// The scan: which pieces one pass marks, which overlays it leaves and where, and the side
// effects on coats, blockers and backgrounds. Each row is a small board (rows 0 to 4, columns
// 0 to 5) laid over a filler that holds no line, an optional swap, and what the first scan
// after it leaves: the marked cells, the overlays and the cells that changed but stay.
#include <set>

#include "BoardTestSupport.h"
#include "engine/BitmapFontLabel.h"
#include "engine/Label.h"

namespace boardtest {
namespace {

// For cases that do not fit a ScanRow because they go past the first scan: a second pass after a
// fall, and a piece followed until it is removed.
class SwapScanTest : public BoardTest {};

// Row 0 is the bottom row, so "swap:3,2,down" moves a piece into 2,2, and the top piece of a
// column is the one with the highest row. The overlay modes are 1 for a row clearer, 2 for a
// column clearer, 3 for a cross and 4 for a colour overlay. Cells are written as letters or as
// plain MapType numbers.
struct ScanRow {
    const char* name;
    const char* changes;   // cells over the filler, "row,col=word"
    const char* swap;      // a move, or "" for the opening scan (no swapped piece)
    const char* marked;    // every cell the scan marks, "row,col"
    const char* overlays;  // "row,col=mode"
    const char* staying;   // cells not marked whose MapType is checked, "row,col=word"
};

// A line of four leaves a clearer that runs across it, so a column of four gives mode 1. Crossing
// lines are not handled evenly: a column of five with a row of three leaves 4 at its top (4,0) and
// 3 at the crossing (0,0), but a row of five with a column of three marks the row alone. A swapped
// piece in the line takes the overlay in preference to the end piece. Coated and encased pieces
// help to make a line, but only change and are not in the marked list.
const ScanRow kScanRows[] = {
    {"three in a row make no overlay", "2,0=a 2,1=a 2,2=a", "", "2,0 2,1 2,2", "", ""},
    {"three by a swap", "2,0=a 2,1=a 2,2=b 3,2=a", "swap:3,2,down", "2,0 2,1 2,2", "", "3,2=b"},
    {"four in a column leave a row clearer on the top piece", "0,1=a 1,1=a 2,1=a 3,1=a", "",
     "0,1 1,1 2,1 3,1", "3,1=1", ""},
    {"four in a column leave a row clearer on the swapped piece", "0,1=a 1,1=a 2,1=b 3,1=a 2,2=a",
     "swap:2,2,left", "0,1 1,1 2,1 3,1", "2,1=1", "2,2=b"},
    {"four in a row leave a column clearer on the rightmost piece", "2,1=a 2,2=a 2,3=a 2,4=a", "",
     "2,1 2,2 2,3 2,4", "2,4=2", ""},
    {"four in a row leave a column clearer on the swapped piece", "2,0=a 2,1=a 2,2=b 2,3=a 3,2=a",
     "swap:3,2,down", "2,0 2,1 2,2 2,3", "2,2=2", ""},
    {"an L leaves a cross at its corner", "0,0=a 1,0=a 2,0=a 0,1=a 0,2=a", "", "0,0 1,0 2,0 0,1 0,2",
     "0,0=3", ""},
    {"a T leaves a cross where the lines cross", "2,0=a 2,1=a 2,2=a 1,1=a 0,1=a", "",
     "2,0 2,1 2,2 1,1 0,1", "2,1=3", ""},
    {"an L by a swap leaves the cross on the swapped piece", "2,0=a 2,1=a 2,2=b 2,3=a 3,2=a 4,2=a",
     "swap:2,3,left", "2,0 2,1 2,2 3,2 4,2", "2,2=3", "2,3=b"},
    {"five in a row leave a colour overlay on the swapped piece", "2,0=a 2,1=a 2,2=b 2,3=a 2,4=a 3,2=a",
     "swap:3,2,down", "2,0 2,1 2,2 2,3 2,4", "2,2=4", ""},
    {"five in a row leave a colour overlay on the rightmost piece", "1,0=a 1,1=a 1,2=a 1,3=a 1,4=a", "",
     "1,0 1,1 1,2 1,3 1,4", "1,4=4", ""},
    {"five in a column leave a colour overlay on the top piece", "0,3=a 1,3=a 2,3=a 3,3=a 4,3=a", "",
     "0,3 1,3 2,3 3,3 4,3", "4,3=4", ""},
    {"five in a column crossing three in a row leave two overlays",
     "0,0=a 1,0=a 2,0=a 3,0=a 4,0=a 0,1=a 0,2=a", "", "0,0 1,0 2,0 3,0 4,0 0,1 0,2", "4,0=4 0,0=3", ""},
    {"a row of five crossing a column of three marks only the row",
     "2,0=a 2,1=a 2,2=a 2,3=a 2,4=a 1,2=a 0,2=a", "", "2,0 2,1 2,2 2,3 2,4", "2,4=4", "1,2=a 0,2=a"},
    // Longest column (0, rows 1 to 4) and longest row (0, columns 1 to 4) do not meet.
    {"a U whose longest column and row do not meet",
     "1,0=a 2,0=a 3,0=a 4,0=a 1,1=a 0,1=a 0,2=a 0,3=a 0,4=a", "", "1,0 2,0 3,0 4,0 0,1 0,2 0,3 0,4", "0,4=3",
     "1,1=a"},
    {"a coated piece in a line loses its coat and stays", "2,0=a 2,1=7 2,2=a", "", "2,0 2,2", "", "2,1=a"},
    {"an encased piece in a line is freed and stays", "2,0=a 2,1=13 2,2=a", "", "2,0 2,2", "", "2,1=a"},
    {"blank pieces match only blank pieces", "2,0=w 2,1=w 2,2=w 3,0=a 3,1=a 3,2=w", "", "2,0 2,1 2,2", "",
     "3,0=a 3,1=a"},
    {"a loose blocker between two lines of one pass loses one life", "1,1=a 1,2=a 1,3=a 2,2=2 3,1=b 3,2=b 3,3=b",
     "", "1,1 1,2 1,3 3,1 3,2 3,3", "", "2,2=1"},
    {"a fixed blocker of one life next to a line goes", "2,0=a 2,1=a 2,2=a 3,1=4", "", "2,0 2,1 2,2 3,1", "",
     ""},
    {"a fixed blocker of three lives loses one", "2,0=a 2,1=a 2,2=a 3,1=6", "", "2,0 2,1 2,2", "", "3,1=5"},
    {"colour blockers of another colour stay", "2,0=b 2,1=b 2,2=b 3,1=38 1,1=44", "", "2,0 2,1 2,2", "",
     "3,1=38 1,1=44"},
    {"colour blockers of the line's colour go", "2,0=a 2,1=a 2,2=a 3,1=36 1,2=42 3,0=37", "",
     "2,0 2,1 2,2 3,1 1,2", "", "3,0=37"},
};

// BoardTest is already a gtest fixture, so only the parameter interface is added and not
// TestWithParam, which would bring in a second Test base.
class ScanTest : public BoardTest, public ::testing::WithParamInterface<ScanRow> {};

TEST_P(ScanTest, FirstScanMarksAndLeavesOverlays) {
    const ScanRow& row = GetParam();
    // A row without a swap has its line on the board from the start, so it passes false and goes
    // straight to waiting for the opening scan. A row with a swap passes true and then plays the
    // move itself.
    open(withFiller(row.changes), makeRules({1, 2, 3, 4, 5, 6}), 1, {}, std::string(row.swap).empty() ? false : true);
    if (std::string(row.swap).empty()) {
        ASSERT_TRUE(untilMarked());
    } else {
        std::string error;
        auto moves = BoardDriver::parseMoves(row.swap, error);
        ASSERT_TRUE(moves);
        // Only the first move of the text is played. The steps are added to the start cell: 3,2
        // with "down" touches 3,2, moves to 2,2 and is released there.
        const BoardDriver::Move& move = moves->front();
        driver().touchDown(move.row, move.col);
        driver().touchMove(move.row + move.dr, move.col + move.dc);
        driver().touchUp(move.row + move.dr, move.col + move.dc);
        // Checked before the wait, so that a refused swap is reported as such and not as a scan
        // that never came.
        ASSERT_EQ(board().getLastSwapOutcome(), GameLogicLayer::SwapOutcome::Accepted);
        ASSERT_TRUE(untilMarked());
    }
    // The whole board of 9 by 8 cells is searched, not just the small area the rows describe, so a
    // mark that strays into the filler fails too. Empty cells are skipped. A set is used since the
    // order of the cells in the row's text has no meaning.
    std::set<std::pair<int, int>> marked;
    for (int r = 0; r < 9; ++r)
        for (int c = 0; c < 8; ++c)
            if (at(r, c) && at(r, c)->getIsNeedRemove()) marked.insert({r, c});
    EXPECT_EQ(marked, cellList(row.marked)) << boardText(board());

    // Overlays are compared as a complete set of cell and mode. An overlay too many fails just
    // like a missing one, and an empty text demands that there are none.
    std::set<std::pair<std::pair<int, int>, int>> overlays;
    for (const auto& overlay : board().getOverlays()) overlays.insert({{overlay->getRow(), overlay->getCol()}, overlay->getToolMode()});
    std::set<std::pair<std::pair<int, int>, int>> expectedOverlays;
    for (const std::string& word : words(row.overlays)) {
        int r = 0, c = 0, mode = 0;
        // The word "4,0=4", for example, becomes cell (4,0) with mode 4.
        std::sscanf(word.c_str(), "%d,%d=%d", &r, &c, &mode);
        expectedOverlays.insert({{r, c}, mode});
    }
    EXPECT_EQ(overlays, expectedOverlays);

    for (const std::string& word : words(row.staying)) {
        int r = 0, c = 0;
        char value[8] = {};
        // The width of 7 leaves the last of the 8 bytes for the terminating zero.
        std::sscanf(word.c_str(), "%d,%d=%7s", &r, &c, value);
        ASSERT_TRUE(at(r, c)) << word;
        // The mark is tested along with the code because a piece can change and still be unmarked:
        // a coated 7 in a line must now read as a and stay.
        EXPECT_FALSE(at(r, c)->getIsNeedRemove()) << word;
        EXPECT_EQ(at(r, c)->getMapType(), code(value)) << word;
    }
}

// gtest accepts only letters, digits and underscores in these names and wants them unique, so
// "three by a swap" becomes three_by_a_swap. Two rows whose names differ only in spaces or
// punctuation would therefore clash.
INSTANTIATE_TEST_SUITE_P(Golden, ScanTest, ::testing::ValuesIn(kScanRows),
                         [](const ::testing::TestParamInfo<ScanRow>& info) {
                             std::string name = info.param.name;
                             // The cast is needed because isalnum is undefined for negative
                             // values, which a plain char can hold.
                             for (char& ch : name)
                                 if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                             return name;
                         });

// Four in a column made by a fall, not by the swap: the row clearer goes on the top piece.
TEST_F(SwapScanTest, FourInAColumnMadeByACascadeLeaveTheOverlayOnTheTopPiece) {
    // Column 1 reads b b a b b from the bottom. Removing the a in row 2 lets the upper two b fall
    // by one, to rows 2 and 3, which makes four in rows 0 to 3. The swapped pieces are not in that
    // line, so the overlay has to go to the top one at 3,1.
    open(withFiller("2,0=a 2,1=a 2,2=b 3,2=a 0,1=b 1,1=b 3,1=b 4,1=b"), makeRules({1, 2, 3, 4, 5, 6}));
    drag(3, 2, 2, 2);
    ASSERT_TRUE(untilMarked());
    ASSERT_EQ(markedCells(), cellList("2,0 2,1 2,2"));
    // The wait for the refill separates the two passes. Without it, the next wait could still see
    // the marks of the first line.
    ASSERT_TRUE(untilFilled());
    ASSERT_TRUE(untilMarked());
    EXPECT_EQ(markedCells(), cellList("0,1 1,1 2,1 3,1")) << boardText(board());
    EXPECT_EQ(overlayAt(3, 1), COMBO_H);
    EXPECT_EQ(board().getOverlays().size(), 1u);
}

// A goal piece beside a removed line grows to 2 units, shows it, and counts its units when it goes.
TEST_F(SwapScanTest, GoalPieceBesideARemovedLineCountsTwice) {
    // Puts one hit tool in stock for the useTool call near the end of the test.
    DataHandle::getInstance()->addToolCount(TOOL_HIT, 1);
    open(withFiller("2,0=a 2,1=a 2,2=b 3,2=a 1,1=a"), makeRules({1, 2, 3, 4, 5, 6}, {{TASK_COLOR_1, 99}}));
    // Holding a reference keeps the piece alive through the cascades, so comparing its address
    // with the cell's later on is meaningful.
    engine::RefPtr<ItemSp> beside(at(1, 1));
    drag(3, 2, 2, 2);
    ASSERT_TRUE(untilMarked());
    EXPECT_EQ(beside->getEqualValue(), 2);
    auto* piece = dynamic_cast<SwapItem*>(beside.get());
    ASSERT_TRUE(piece && piece->getValueBadge());
    EXPECT_TRUE(piece->getValueBadge()->isVisible());
    ASSERT_TRUE(driver().settle());
    // The piece lies below the removed row and so has no reason to fall. If a cascade had replaced
    // it, the count at the end would be about another piece, so the test stops here.
    ASSERT_EQ(at(1, 1), beside.get());
    const int value = beside->getEqualValue();  // cascades beside it may have raised it further
    ASSERT_GE(value, 2);
    // Read at rest, when the units of the first line and its cascades are already in. With a value
    // of 2, the hit must then raise the count by 2 and not by 1.
    const int counted = play().getAimInfo(1)->curCount;
    board().useTool(TOOL_HIT);
    // Down and up on the same cell, with no move between, is a tap: it aims the chosen tool and
    // swaps nothing.
    driver().touchDown(1, 1);
    driver().touchUp(1, 1);
    ASSERT_TRUE(driver().settle());
    EXPECT_EQ(play().getAimInfo(1)->curCount, counted + value);
}

// The floating goal count over a line: a bitmap-font text of the line's units, only for lines
// of a goal's pieces.
struct CountRow {
    const char* name;
    const char* changes;
    const char* text;  // "" for none
};

// Both rows are played with colour 1 as the only goal, so the lines differ just in whether they
// count for it. The names are already valid gtest names and are used unchanged.
const CountRow kCountRows[] = {
    {"goal_line_of_three", "2,0=a 2,1=a 2,2=a", "3"},
    {"blank_pieces_are_no_goal_of_a_one_goal_level", "2,0=w 2,1=w 2,2=w", ""},
};

class CountTextTest : public BoardTest, public ::testing::WithParamInterface<CountRow> {
protected:
    // Looks at the direct children of the board node only. The check inside is an EXPECT because
    // an ASSERT cannot be used in a function that returns a value. The pointers are not owning and
    // hold only while the texts are on the board, so callers collect them again after time has
    // passed.
    std::vector<engine::BitmapFontLabel*> countTexts() {
        std::vector<engine::BitmapFontLabel*> texts;
        for (const auto& child : board().getBoardNode()->children()) {
            EXPECT_EQ(dynamic_cast<engine::Label*>(child.get()), nullptr) << "a TTF text on the board";
            if (auto* text = dynamic_cast<engine::BitmapFontLabel*>(child.get())) texts.push_back(text);
        }
        return texts;
    }
};

TEST_P(CountTextTest, LineOfGoalPiecesShowsItsCount) {
    const CountRow& row = GetParam();
    open(withFiller(row.changes), makeRules({1, 2, 3, 4, 5, 6}, {{TASK_COLOR_1, 99}}), 1, {}, false);
    ASSERT_TRUE(untilMarked());
    std::vector<engine::BitmapFontLabel*> texts = countTexts();
    // A line that is no goal ends here, since everything below reads texts[0].
    if (std::string(row.text).empty()) {
        EXPECT_TRUE(texts.empty());
        return;
    }
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0]->string(), row.text);
    EXPECT_EQ(texts[0]->fontFile(), "fonts/font_2.fnt");
    EXPECT_EQ(texts[0]->zOrder(), GameLogicLayer::kCountTextZ);
    // The text has to leave by itself within this time; the pointers collected before are not used
    // again.
    seconds(1.25f);
    EXPECT_TRUE(countTexts().empty());
}

INSTANTIATE_TEST_SUITE_P(Goals, CountTextTest, ::testing::ValuesIn(kCountRows),
                         [](const ::testing::TestParamInfo<CountRow>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace boardtest
