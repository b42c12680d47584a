// Levels 1 to 13 as shipped: their maps open, hold every kind of cell content between them,
// and the tutorial levels' boards make the taught match with the allowed swap.
#include "BoardTestSupport.h"

namespace boardtest {
namespace {

// Plays and inspects the levels at three depths. One test opens each level, compares its map
// layers and plays up to three moves found by the board's own search; another gathers the contents
// of all maps into one set and looks for gaps. The parameterised test drags each taught swap and
// halts as soon as the match is marked, because the marked cells and the new overlay are what it
// compares. Cells are given as row and column from the bottom, while the map layers are read by x
// and y.
constexpr int kShippedLevels = 13;

class LevelsTest : public BoardTest {};

TEST_F(LevelsTest, EveryShippedLevelOpensAndPlaysWithoutComplaint) {
    for (int level = 1; level <= kShippedLevels; ++level) {
        // Cleared before opening, so that a complaint is charged to the level that caused it.
        logLines.clear();
        openLevel(level, 7);
        EXPECT_TRUE(logLines.empty()) << "level " << level << ": " << (logLines.empty() ? "" : logLines.front());
        const LevelInfo& info = DataHandle::getInstance()->getLevelInfo(level);
        EXPECT_FALSE(info.targets.empty()) << level;
        EXPECT_EQ(play().getCurLevel(), level);
        // Placed contents stand inside the shape.
        auto map = LevelSource::loadMap(level);
        ASSERT_TRUE(map) << level;
        const engine::TileLayer* border = map->layer("Border");
        const engine::TileLayer* barrier = map->layer("Barrier");
        ASSERT_TRUE(border && barrier && map->layer("MapBg")) << level;
        for (int x = 0; x < 8; ++x)
            for (int y = 0; y < 9; ++y)
                if (barrier->gidAt(x, y) != 0) {
                    // Gid 0 means an empty tile, so a barrier tile is allowed only where the
                    // border layer has a tile too.
                    EXPECT_NE(border->gidAt(x, y), 0u) << level << " " << x << "," << y;
                }
        // A few moves do not break anything.
        for (int i = 0; i < 3; ++i) {
            // The search may find nothing, or the level may already have ended; either stops the
            // loop early without failing the test.
            auto move = board().findMove();
            if (!move || play().getPlayState() != GamePlayLayer::PlayState::Playing) break;
            driver().apply(BoardDriver::swapMove(*move));
        }
        // A refused swap leaves a line in the log, so an empty log shows that the moves found by
        // the search were accepted.
        EXPECT_TRUE(driver().log().empty()) << level << ": " << (driver().log().empty() ? "" : driver().log().front());
    }
}

TEST_F(LevelsTest, TheLevelsHoldEveryKindOfCellContent) {
    // Shared by all levels: a kind counts as covered if a single level holds it.
    std::set<int> seen;
    bool timeLimited = false;
    bool boss = false;
    for (int level = 1; level <= kShippedLevels; ++level) {
        auto map = LevelSource::loadMap(level);
        ASSERT_TRUE(map);
        // The gid is taken as the MapType itself, so both layers can feed the same set.
        for (const char* name : {"MapBg", "Barrier"})
            for (int x = 0; x < 8; ++x)
                for (int y = 0; y < 9; ++y) seen.insert(static_cast<int>(map->layer(name)->gidAt(x, y)));
        const LevelInfo& info = DataHandle::getInstance()->getLevelInfo(level);
        // Colour 1 counts as MapType 25 and colour 6 as 30, even if no map cell holds that fruit.
        for (int colour : info.requiredColours) seen.insert(24 + colour);  // fruits dealt at random
        timeLimited = timeLimited || info.type == GamePlayLayer::kLevelTimeLimit;
        boss = boss || info.bossType != 0;
    }
    for (int mapType = 1; mapType <= 47; ++mapType) {
        if (mapType == MAP_UNUSED_24) continue;
        EXPECT_TRUE(seen.count(mapType)) << "no level holds MapType " << mapType;
    }
    EXPECT_TRUE(timeLimited);
    EXPECT_TRUE(boss);
}

struct TutorialRow {
    int level;
    const char* swap;
    std::vector<CellPos> lit;  // the cells the tutorial lights
    int mode;                  // the overlay the match leaves (0 for none)
    // Where the moved fruit lands; not read when mode is 0.
    CellPos overlayCell;
};

class TutorialLevelTest : public BoardTest, public ::testing::WithParamInterface<TutorialRow> {};

TEST_P(TutorialLevelTest, TheTaughtSwapMakesTheTaughtMatch) {
    const TutorialRow& row = GetParam();
    openLevel(row.level, 1, false);
    frames(40);  // the board has started; no line stands at the opening
    for (const CellPos& cell : row.lit) ASSERT_EQ(at(cell.first, cell.second)->getItemType(), 1) << cell.first;
    std::string error;
    auto moves = BoardDriver::parseMoves(row.swap, error);
    const BoardDriver::Move& move = moves->front();
    // The target is the start cell plus the move's offsets: "swap:3,3,down" drags from (3,3) to
    // (2,3).
    drag(move.row, move.col, move.row + move.dr, move.col + move.dc);
    ASSERT_EQ(board().getLastSwapOutcome(), GameLogicLayer::SwapOutcome::Accepted);
    ASSERT_TRUE(untilMarked());
    std::set<std::pair<int, int>> lit(row.lit.begin(), row.lit.end());
    std::set<std::pair<int, int>> marked = markedCells();
    // The marked cells are only part of the lit ones, since the cell the fruit leaves is lit as
    // well. Level 1 lights four cells; after (3,3) moves to (2,3), the line is (2,1), (2,2),
    // (2,3).
    for (const auto& cell : marked) EXPECT_TRUE(lit.count(cell)) << cell.first << "," << cell.second;
    // Five in a line give COMBO_COLOR, five in a corner COMBO_HV, four in a row COMBO_V, and a
    // plain three leaves no overlay.
    EXPECT_EQ(marked.size(), row.mode == COMBO_COLOR ? 5u : row.mode == COMBO_HV ? 5u : row.mode == COMBO_V ? 4u : 3u);
    if (row.mode == 0) {
        EXPECT_TRUE(board().getOverlays().empty());
    } else {
        EXPECT_EQ(overlayAt(row.overlayCell.first, row.overlayCell.second), row.mode);
    }
}

const TutorialRow kTutorialRows[] = {
    {1, "swap:3,3,down", {{2, 1}, {2, 2}, {2, 3}, {3, 3}}, 0, {0, 0}},
    {2, "swap:6,2,down", {{5, 1}, {5, 2}, {6, 2}, {5, 3}, {5, 4}}, COMBO_V, {5, 2}},
    {3, "swap:6,2,down", {{3, 2}, {4, 2}, {5, 2}, {6, 2}, {5, 3}, {5, 4}}, COMBO_HV, {5, 2}},
    {4, "swap:4,6,left", {{2, 5}, {3, 5}, {4, 5}, {5, 5}, {6, 5}, {4, 6}}, COMBO_COLOR, {4, 5}},
};
INSTANTIATE_TEST_SUITE_P(Levels, TutorialLevelTest, ::testing::ValuesIn(kTutorialRows),
                         [](const ::testing::TestParamInfo<TutorialRow>& info) {
                             return "level_" + std::to_string(info.param.level);
                         });

TEST_F(LevelsTest, BoosterTutorialLevelsHoldTheirCells) {
    openLevel(5, 1, false);
    EXPECT_NE(at(7, 5)->getItemType(), ItemSp::kItemClassNone);
    openLevel(9, 1, false);
    for (int col = 0; col < 8; ++col) EXPECT_NE(at(6, col)->getItemType(), ItemSp::kItemClassNone) << col;
    openLevel(13, 1, false);
    // Goals are numbered from 1. The range test below relies on the six colour goals having
    // consecutive values.
    const int task = play().getAimInfo(1)->taskType;
    EXPECT_TRUE(task >= TASK_COLOR_1 && task <= TASK_COLOR_6);
    EXPECT_FALSE(board().getAimItemArray().empty());
}

}  // namespace
}  // namespace boardtest
