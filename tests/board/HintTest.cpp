// The move search and its sixteen patterns, the hint timer, and the reshuffle.
#include "BoardTestSupport.h"
#include "board/BoardTutorial.h"

namespace boardtest {
namespace {

class HintTest : public BoardTest {
protected:
    bool hinted(int row, int col) {
        return EffectFiles::runningTimeline(at(row, col)->getTimelinePlayer()) == "wait";
    }
};

struct PatternRow {
    int number;
    int ar, ac, br, bc, mr, mc;  // relative to the piece at (2,2)
};

// The patterns of the move search; each row places only its own move on the filler.
const PatternRow kPatternRows[] = {
    {1, +1, -2, +1, -1, +1, 0}, {2, -1, -2, -1, -1, -1, 0}, {3, +1, +1, +1, +2, +1, 0},
    {4, -1, +1, -1, +2, -1, 0}, {5, 0, +2, 0, +3, 0, +1},   {6, 0, -2, 0, -3, 0, -1},
    {7, +1, -1, +1, +1, +1, 0}, {8, -1, -1, -1, +1, -1, 0}, {9, -1, +1, -2, +1, 0, +1},
    {10, -1, -1, -2, -1, 0, -1}, {11, +1, +1, +2, +1, 0, +1}, {12, +1, -1, +2, -1, 0, -1},
    {13, -1, +1, +1, +1, 0, +1}, {14, -1, -1, +1, -1, 0, -1}, {15, -2, 0, -3, 0, -1, 0},
    {16, +2, 0, +3, 0, +1, 0},
};

class PatternTest : public HintTest, public ::testing::WithParamInterface<PatternRow> {};

TEST_P(PatternTest, FindsTheMoveAndHintsItsTwoPieces) {
    const PatternRow& p = GetParam();
    // The piece sits at (3,3) for patterns reaching 3 cells down or left, else at (2,2) or (1,2).
    int row = 2;
    int col = 2;
    if (p.ar == -3 || p.br == -3) row = 3;
    if (p.ar == 3 || p.br == 3) row = 1;
    if (p.bc == -3 || p.ac == -3) col = 3;
    const std::string changes = std::to_string(row) + "," + std::to_string(col) + "=a " +
                                std::to_string(row + p.ar) + "," + std::to_string(col + p.ac) + "=a " +
                                std::to_string(row + p.br) + "," + std::to_string(col + p.bc) + "=a";
    open(withFiller(changes), makeRules({1, 2, 3, 4, 5, 6}), 1, {}, false);
    EXPECT_TRUE(board().automaticallyTip(false));
    EXPECT_FALSE(hinted(row, col));
    EXPECT_TRUE(board().automaticallyTip(true));
    EXPECT_TRUE(hinted(row, col)) << "pattern " << p.number;
    EXPECT_TRUE(hinted(row + p.mr, col + p.mc)) << "pattern " << p.number;
    int others = 0;
    for (int r = 0; r < 5; ++r)
        for (int c = 0; c < 6; ++c) others += hinted(r, c) ? 1 : 0;
    EXPECT_EQ(others, 2);
}

INSTANTIATE_TEST_SUITE_P(Sixteen, PatternTest, ::testing::ValuesIn(kPatternRows),
                         [](const ::testing::TestParamInfo<PatternRow>& info) {
                             return "pattern_" + std::to_string(info.param.number);
                         });

TEST_F(HintTest, NoMoveWhenTheOnlyChanceNeedsAnEncasedPiece) {
    // Pattern 7 for (2,2) with an encased piece in M: no move at all.
    open(withFiller("2,2=a 3,1=a 3,3=a 3,2=15"), makeRules({1, 2, 3, 4, 5, 6}), 1, {}, false);
    EXPECT_FALSE(board().automaticallyTip(false));
    Snapshot before = snapshot();
    for (int i = 0; i < 120 && !play().getIsNoPossibleShow(); ++i) frames(1);
    ASSERT_TRUE(play().getIsNoPossibleShow());  // the scan found no move: the banner, then the reshuffle
    while (play().getIsNoPossibleShow()) frames(1);
    EXPECT_EQ(at(3, 2), before[std::make_pair(3, 2)].get());  // the encased piece stayed
    // 29 plain pieces: one of them keeps its cell, every other one moved.
    int stayed = 0;
    for (const auto& [cell, piece] : before) {
        if (!piece || piece->getItemType() != ItemSp::kItemClassSwap || cell == std::make_pair(3, 2)) continue;
        stayed += at(cell.first, cell.second) == piece.get() ? 1 : 0;
    }
    EXPECT_EQ(stayed, 1);
}

TEST_F(HintTest, TimerHintsTheFirstMoveEverySevenSeconds) {
    open(withFiller("2,0=a 2,1=a 2,2=b 3,2=a"), makeRules({1, 2, 3, 4, 5, 6}));
    EXPECT_TRUE(board().isTipTimerRunning());
    seconds(6.5f);
    EXPECT_FALSE(hinted(3, 2));
    seconds(0.6f);
    EXPECT_TRUE(hinted(3, 2));
    EXPECT_TRUE(hinted(2, 2));
    moves("swap:3,2,down");
    EXPECT_TRUE(board().isTipTimerRunning());  // started again by the next idle scan
}

// A tutorial that allows one swap, as the first-play tutorial does.
class OneSwapTutorial : public engine::Node, public BoardTutorial {
public:
    static engine::RefPtr<OneSwapTutorial> create() { return engine::RefPtr<OneSwapTutorial>(new OneSwapTutorial()); }
    bool isHighLightNode(int row, int col) override { return (row == 2 || row == 3) && col == 2; }
    bool isHelpOptOk(CellPos first, CellPos second) override {
        return (first == CellPos{3, 2} && second == CellPos{2, 2}) || (first == CellPos{2, 2} && second == CellPos{3, 2});
    }
    void nextHelpOpt() override { ++steps; }
    int steps = 0;
};

class TutorialTest : public HintTest {
protected:
    void TearDown() override {
        BoardTutorial::setFactory(nullptr);
        HintTest::TearDown();
    }
};

TEST_F(TutorialTest, OnlyTheTaughtSwapIsMadeAndNoHintShows) {
    OneSwapTutorial* tutorial = nullptr;
    BoardTutorial::setFactory([&tutorial] {
        engine::RefPtr<OneSwapTutorial> layer = OneSwapTutorial::create();
        tutorial = layer.get();
        return engine::RefPtr<engine::Node>(layer);
    });
    open(withFiller("2,0=a 2,1=a 2,2=b 3,2=a 1,4=a 0,3=a 0,5=a"), makeRules({1, 2, 3, 4, 5, 6}));
    ASSERT_TRUE(tutorial);
    EXPECT_EQ(board().getTutorialLayer(), tutorial);
    EXPECT_EQ(tutorial->parent(), &play());
    EXPECT_FALSE(board().isTipTimerRunning());
    moves("swap:1,4,down");  // makes a line, but the tutorial does not allow it
    EXPECT_EQ(driver().log().size(), 1u);
    EXPECT_EQ(tutorial->steps, 0);
    EXPECT_EQ(play().getLeftSteps(), 20);
    seconds(8.0f);
    EXPECT_FALSE(hinted(1, 4));
    moves("swap:3,2,down");
    EXPECT_EQ(tutorial->steps, 1);
    EXPECT_EQ(play().getLeftSteps(), 19);
}

}  // namespace
}  // namespace boardtest
