// The matching lessons of levels 1 to 4, played as a player plays them: what each step lights
// and shows, which swap it lets through, the stored flag, the back key, leaving early.
#include "TutorialTestSupport.h"
#include "engine/LayoutReader.h"
#include "engine/Texture.h"
#include "engine/ui/Text.h"

namespace tutorialtest {
namespace {

// The side of a cell on screen, in the same units as taps and lit rectangles.
constexpr float kCellOnScreen = GameLogicLayer::kCellSize * GameLogicLayer::kBoardScale;

// Gives an empty string when there is no arrow or it has no picture, so the caller's check fails
// with a message instead of following a null pointer.
std::string arrowPicture() {
    engine::Sprite* arrow = help()->getArrow();
    return arrow && arrow->texture() ? arrow->texture()->key() : "";
}

// The size test must come first: with a shorter text the unsigned subtraction would wrap round and
// compare would throw.
bool endsWith(const std::string& text, const std::string& end) {
    return text.size() >= end.size() &&
           text.compare(text.size() - end.size(), end.size(), end) == 0;
}

TEST_F(TutorialTest, LevelOneWelcomesThenTeachesOneSwapAndStoresItsFlag) {
    startLevel(1);
    ASSERT_NE(help(), nullptr);
    EXPECT_EQ(tutorialLayers(), 1);
    EXPECT_FALSE(board().isTipTimerRunning()) << "no hint while the tutorial runs";

    // Step 1: the top panel lit, any tap goes on.
    ASSERT_EQ(help()->getHelpInfos().size(), 2u);
    EXPECT_TRUE(step().isTapStep);
    EXPECT_EQ(step().tapMode, 1);
    ASSERT_EQ(step().lightRects.size(), 1u);
    // y grows upwards: 1060 + 220 = 1280, the top edge of the 800 by 1280 screen.
    EXPECT_EQ(step().lightRects[0], (engine::Rect{0, 1060, 800, 220}));
    EXPECT_EQ(panelText(), "Hello there! We need to collect fruit for the festival!");
    EXPECT_EQ(help()->getTextNode()->position(), (engine::Vec2{484, 474}));
    EXPECT_EQ(help()->getArrow(), nullptr);
    expectDumpedStep(1, 1);
    EXPECT_TRUE(showsLabel("Hello there! We need to collect fruit for the festival!"));
    // This point lies far below the lit panel, which starts at y = 1060, so the tap shows that the
    // step accepts one outside the light too.
    tapAt({700, 100});
    expectDumpedStep(2, 4);

    // Step 2: four lit cells, the arrow above (3, 3) pointing down.
    ASSERT_EQ(help()->getHelpInfos().size(), 1u);
    EXPECT_FALSE(step().isTapStep);
    EXPECT_EQ(step().lightCells, (std::vector<CellPos>{{2, 1}, {2, 2}, {2, 3}, {3, 3}}));
    EXPECT_EQ(panelText(), "Match 3 of the same fruit to collect them!");
    EXPECT_EQ(help()->getTextNode()->position(), cellCentre(6, 5));
    EXPECT_TRUE(endsWith(arrowPicture(), "ui/help/d.png")) << arrowPicture();
    // Half a cell above the centre is the top edge of (3, 3). The anchor (0.5, 0) checked below
    // makes this the middle of the picture's bottom edge, so the arrow stands on the cell and does
    // not cover it.
    const engine::Vec2 above = cellCentre(3, 3) + engine::Vec2{0, kCellOnScreen / 2};
    EXPECT_NEAR(help()->getArrow()->position().x, above.x, 0.01);
    EXPECT_NEAR(help()->getArrow()->position().y, above.y, 0.01);
    EXPECT_EQ(help()->getArrow()->anchorPoint(), (engine::Vec2{0.5f, 0}));

    const int moves = movesLeft();
    // Two lit cells, but not the taught pair: the pieces go back and nothing is counted.
    play("swap 2 1 right\nuntil rest");
    EXPECT_EQ(board().getLastSwapOutcome(), GameLogicLayer::SwapOutcome::RefusedByTutorial);
    // Into a cell that is not lit, and outside the lit area: the board makes no swap at all.
    for (const char* swipe : {"swap 2 1 up", "swap 7 7 down", "swap 3 2 right"}) {
        // Clears the RefusedByTutorial left by the swap before, so that None can only come from
        // this swipe. The three cases are lit (2, 1) into unlit (3, 1), a pair with both cells
        // unlit, and unlit (3, 2) into lit (3, 3).
        board().resetSwapOutcome();
        play(std::string(swipe) + "\nuntil rest");
        EXPECT_EQ(board().getLastSwapOutcome(), GameLogicLayer::SwapOutcome::None) << swipe;
    }
    // Covers the refused swap and the three ignored swipes together: none of them may cost a move.
    EXPECT_EQ(movesLeft(), moves);
    ASSERT_NE(help(), nullptr);
    EXPECT_EQ(storeKey("NewComerHelp1"), "");

    // The taught swap: rows count upwards, so the piece at (3, 3) drops to (2, 3) and completes
    // three in a row with (2, 1) and (2, 2).
    play("swap 3 3 down\nuntil rest 20");
    EXPECT_EQ(help(), nullptr);
    EXPECT_TRUE(state()["tutorial"].IsNull());
    EXPECT_EQ(tutorialLayers(), 0);
    EXPECT_EQ(movesLeft(), moves - 1);
    EXPECT_EQ(storeKey("NewComerHelp1"), "true");
    EXPECT_TRUE(board().isTipTimerRunning()) << "hints come back with the tutorial gone";

    // The flag stored by the finished lesson is what keeps it from showing again.
    restartLevel(1);
    EXPECT_EQ(help(), nullptr) << "a second play shows no tutorial";
    EXPECT_EQ(tutorialLayers(), 0);
}

TEST_F(TutorialTest, TheTaughtPairIsAcceptedFromEitherPiece) {
    startLevel(1);
    // Passes the welcome step, where any tap goes on; the swap is taught in the step after it.
    tapAt({400, 300});
    const int moves = movesLeft();
    // The same two cells as "swap 3 3 down", with the swipe starting from the lower one.
    play("swap 2 3 up\nuntil rest 20");
    EXPECT_EQ(board().getLastSwapOutcome(), GameLogicLayer::SwapOutcome::Accepted);
    EXPECT_EQ(help(), nullptr);
    EXPECT_EQ(movesLeft(), moves - 1);
    EXPECT_EQ(storeKey("NewComerHelp1"), "true");
}

// What one single-step lesson must show, the swap that ends it, and the key stored afterwards.
struct Lesson {
    int level;
    std::vector<CellPos> lit;
    const char* arrow;
    const char* text;
    engine::Vec2 textPos;
    const char* swap;
    const char* flag;
};

// Each swap moves the one lit piece that is out of line into its place. On level 2, (6, 2) drops
// to (5, 2) and fills row 5 from column 1 to 4. On level 3 the same move joins column 2, rows 3 to
// 5, to row 5, columns 2 to 4. On level 4, (4, 6) goes left to (4, 5) and completes rows 2 to 6 of
// column 5.
const Lesson kLessons[] = {
    {2,
     {{5, 1}, {5, 2}, {6, 2}, {5, 3}, {5, 4}},
     "ui/help/d.png",
     "Try matching 4 of the same fruit and see what happens!",
     {320, 80},
     "swap 6 2 down",
     "NewComerHelp2"},
    {3,
     {{3, 2}, {4, 2}, {5, 2}, {6, 2}, {5, 3}, {5, 4}},
     "ui/help/d.png",
     "Now make an L shape!",
     {549, 84},
     "swap 6 2 down",
     "NewComerHelp3"},
    {4,
     {{2, 5}, {3, 5}, {4, 5}, {5, 5}, {6, 5}, {4, 6}},
     "ui/help/l.png",
     "Match 5 fruits for a very special treat!",
     {297, 720},
     "swap 4 6 left",
     "NewComerHelp4"},
};

// Each lesson's swap makes a special piece; the special piece is what the lesson shows.
TEST_F(TutorialTest, MatchingLessonsRunToTheirEndWithTheirSwap) {
    for (const Lesson& lesson : kLessons) {
        SCOPED_TRACE(lesson.level);
        // Lets go of the last level's game before the next one starts, so each lesson begins in a
        // game of its own.
        m_game.reset();
        startLevel(lesson.level);
        ASSERT_NE(help(), nullptr);
        // These lessons have no welcome step, so the swap can be played without a tap first.
        ASSERT_EQ(help()->getHelpInfos().size(), 1u);
        EXPECT_EQ(step().lightCells, lesson.lit);
        EXPECT_EQ(step().lightRects.size(), lesson.lit.size());
        EXPECT_TRUE(endsWith(arrowPicture(), lesson.arrow)) << arrowPicture();
        EXPECT_EQ(panelText(), lesson.text);
        EXPECT_EQ(help()->getTextNode()->position(), lesson.textPos);
        const int moves = movesLeft();
        play(std::string(lesson.swap) + "\nuntil rest 20");
        EXPECT_EQ(help(), nullptr);
        EXPECT_EQ(movesLeft(), moves - 1);
        EXPECT_EQ(storeKey(lesson.flag), "true");
    }
}

TEST_F(TutorialTest, LitRectanglesAreTheCellsAsDrawnOnScreen) {
    startLevel(1);
    tapAt({400, 300});
    const std::vector<engine::Rect>& rects = step().lightRects;
    ASSERT_EQ(rects.size(), 4u);
    for (std::size_t i = 0; i < rects.size(); ++i) {
        // The two lists run in step: rectangle i belongs to cell i.
        const auto [row, col] = step().lightCells[i];
        EXPECT_NEAR(rects[i].size.width, kCellOnScreen, 0.01);
        EXPECT_NEAR(rects[i].size.height, kCellOnScreen, 0.01);
        EXPECT_NEAR(rects[i].midX(), cellCentre(row, col).x, 0.01);
        EXPECT_NEAR(rects[i].midY(), cellCentre(row, col).y, 0.01);
    }
    // Rectangles 0 and 1 belong to (2, 1) and (2, 2), which lie side by side, so they may share an
    // edge but no width.
    EXPECT_NEAR(rects[0].intersection(rects[1]).size.width, 0, 0.01)
        << "neighbours touch, no overlap";

    // One unit into the unlit neighbour (3, 2) beside the lit (3, 3): the veil keeps it.
    const float edge = cellCentre(3, 3).x - kCellOnScreen / 2;
    tapAt({edge - 1, cellCentre(3, 3).y});
    EXPECT_EQ(board().getSelectedItem(), nullptr);
    tapAt({edge + 1, cellCentre(3, 3).y});
    ASSERT_NE(board().getSelectedItem(), nullptr);
    EXPECT_EQ(board().getSelectedItem()->getRow(), 3);
    EXPECT_EQ(board().getSelectedItem()->getCol(), 3);
}

TEST_F(TutorialTest, TheBackKeyDoesNothingWhileItRuns) {
    startLevel(1);
    // The wait gives a dialog time to appear, so that an empty list means the key opened none. The
    // key is tried in the tap step and again in the swap step.
    play("back\nwait 0.5");
    EXPECT_EQ(dialogs(), "");
    ASSERT_NE(help(), nullptr);
    EXPECT_EQ(help()->getHelpInfos().size(), 2u) << "the key is no tap";
    tapAt({400, 300});
    play("back\nwait 0.5");
    EXPECT_EQ(dialogs(), "");
    EXPECT_EQ(help()->getHelpInfos().size(), 1u);

    play("swap 3 3 down\nuntil rest 20\nback\nuntil dialog SettingNode");
    EXPECT_TRUE(playLayer().isSettingShowing())
        << "after the tutorial the key opens the settings again";
}

TEST_F(TutorialTest, LeavingBeforeTheEndShowsItAgainNextTime) {
    startLevel(2);
    ASSERT_NE(help(), nullptr);
    // Starts the level again without the taught swap. The flag is still unset, so the lesson must
    // come back.
    restartLevel(2);
    EXPECT_NE(help(), nullptr);
    EXPECT_EQ(storeKey("NewComerHelp2"), "");
}

TEST_F(TutorialTest, LevelsThatTeachNothingHaveNone) {
    // A sample of levels without a lesson, each in a new game so that nothing shown on one can be
    // counted on the next.
    for (const int level : {6, 7, 10, 14}) {
        m_game.reset();
        startLevel(level);
        EXPECT_EQ(help(), nullptr) << level;
        EXPECT_EQ(tutorialLayers(), 0) << level;
    }
}

}  // namespace
}  // namespace tutorialtest
