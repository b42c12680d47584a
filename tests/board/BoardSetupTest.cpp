// Building the board from the level map: centring, the shape, backgrounds, placed pieces,
// the random fill and the level's fruit list.
#include "BoardTestSupport.h"
#include "board/Border.h"
#include "board/BorderNode.h"

namespace boardtest {
namespace {

class BoardSetupTest : public BoardTest {};

TEST_F(BoardSetupTest, UsedPartOfTheMapIsCentred) {
    Grid cells(9, ". _ _ _ _ _ _ .");
    cells[7] = ". . . . . . . .";  // board rows 0 and 1 empty
    cells[8] = ". . . . . . . .";
    open(cells, makeRules({1, 2, 3, 4}), 1, {}, false);
    // One empty column on each side: no move across; no empty map row at the top and two at
    // the bottom: one tile height down.
    EXPECT_EQ(board().getBoardNode()->position(), engine::Vec2(400, 640 - 91));
    EXPECT_FLOAT_EQ(board().getBoardNode()->scale(), 0.95f);
    EXPECT_EQ(board().getMinRow(), 2);
    EXPECT_EQ(board().getMaxRow(), 8);
}

TEST_F(BoardSetupTest, BarrierTilesOutsideTheShapeGiveNonePieces) {
    open(withFiller("6,0=!28 6,7=!2"), makeRules({1, 2, 3, 4, 5, 6}), 1, {}, false);
    for (auto [row, col] : {std::pair{6, 0}, {6, 7}}) {
        ASSERT_TRUE(at(row, col)) << row << "," << col;
        EXPECT_EQ(at(row, col)->getItemType(), ItemSp::kItemClassNone) << row << "," << col;
        EXPECT_EQ(at(row, col)->getMapType(), 0) << row << "," << col;
    }
    int warnings = 0;
    for (const std::string& line : logLines) {
        if (line.find("outside the board shape") == std::string::npos) continue;
        ++warnings;
        EXPECT_NE(line.find("level "), std::string::npos) << line;
        EXPECT_TRUE(line.find("(6,0)") != std::string::npos || line.find("(6,7)") != std::string::npos) << line;
    }
    EXPECT_EQ(warnings, 2);
}

TEST_F(BoardSetupTest, ShapeBackgroundsAndPlacedPieces) {
    Grid cells = withFiller("0,0=32 1,1=4 2,2=9");
    cells[8 - 2] = "c d 9 d . d . .";  // cell (2,4) outside the shape
    Grid backgrounds(9, ". . . . . . . .");
    backgrounds[8] = "19 20 23 . . . . .";
    open(cells, makeRules({1, 2, 3, 4, 5, 6}), 1, backgrounds, false);
    BorderNode* outline = board().getBorderNode();
    EXPECT_TRUE(outline->withinMap(0, 0));
    EXPECT_FALSE(outline->withinMap(2, 4));
    EXPECT_FALSE(outline->withinMap(5, 0));
    EXPECT_FALSE(outline->withinMap(-1, 0));
    EXPECT_EQ(outline->getColumnTopRow(6), -1);
    EXPECT_EQ(board().getColumnTopRow(4), 4);
    ASSERT_TRUE(at(2, 4));
    EXPECT_EQ(at(2, 4)->getItemType(), ItemSp::kItemClassNone);  // a none piece, never null
    EXPECT_EQ(at(7, 7)->getMapType(), 0);
    EXPECT_EQ(at(0, 0)->getItemType(), ItemSp::kItemClassCollection);
    EXPECT_EQ(at(1, 1)->getItemType(), ItemSp::kItemClassObstacle);
    EXPECT_EQ(at(2, 2)->getMapType(), 9);
    ASSERT_EQ(board().getBackgrounds().size(), 3u);
    EXPECT_EQ(board().getBackgrounds()[2]->getMapType(), 23);
    EXPECT_EQ(board().getBackgrounds()[2]->getCol(), 2);
    // The frame runs along the sides that face a cell outside the shape.
    int framed = 0;
    for (const auto& child : outline->children()) {
        auto* cell = dynamic_cast<Border*>(child.get());
        if (!cell || cell->getRow() != 0 || cell->getCol() != 0) continue;
        EXPECT_TRUE(cell->hasFrame(Border::SIDE_BOTTOM));
        EXPECT_TRUE(cell->hasFrame(Border::SIDE_LEFT));
        EXPECT_FALSE(cell->hasFrame(Border::SIDE_TOP));
        EXPECT_TRUE(cell->hasCorner(SHARP_BOTTOM_LEFT));
        EXPECT_EQ(cell->lineSize(Border::SIDE_BOTTOM), 1);
        ++framed;
    }
    EXPECT_EQ(framed, 1);
    EXPECT_FALSE(outline->isEffectVisible());
}

TEST_F(BoardSetupTest, PairsOfAColourKeepItOutOfTheFill) {
    for (std::uint32_t seed = 1; seed <= 25; ++seed) {
        Grid cells(9, "_ _ _ _ _ _ _ _");
        cells[8] = "c c _ _ _ _ _ _";
        open(cells, makeRules({1, 2, 3}), seed, {}, false);
        EXPECT_NE(at(0, 2)->getMapType(), MAP_FRUIT_3) << seed;
        // Every inside cell got one of the level's fruits, and the fill made no line.
        for (int row = 0; row < 9; ++row) {
            for (int col = 0; col < 8; ++col) {
                const int mapType = at(row, col)->getMapType();
                EXPECT_TRUE(mapType >= MAP_FRUIT_1 && mapType <= MAP_FRUIT_3) << row << "," << col;
            }
        }
        for (int row = 0; row < 9; ++row)
            for (int col = 0; col + 2 < 8; ++col)
                EXPECT_FALSE(at(row, col)->getMapType() == at(row, col + 1)->getMapType() &&
                             at(row, col)->getMapType() == at(row, col + 2)->getMapType());
    }
}

TEST_F(BoardSetupTest, CoatedPairsDoNotKeepTheirColourOut) {
    // The exclusion holds the neighbour's own MapType (9), which is not one of the fruits.
    bool colourThreeSeen = false;
    for (std::uint32_t seed = 1; seed <= 30 && !colourThreeSeen; ++seed) {
        Grid cells(9, "_ _ _ _ _ _ _ _");
        cells[8] = "9 9 _ _ _ _ _ _";
        open(cells, makeRules({1, 2, 3}), seed, {}, false);
        colourThreeSeen = at(0, 2)->getMapType() == MAP_FRUIT_3;
    }
    EXPECT_TRUE(colourThreeSeen);
}

struct UnusableMapRow {
    const char* name;
    int width, height;               // the map's
    int layerWidth, layerHeight;     // every layer's
    int border;                      // the "Border" layer's every tile; -1: no such layer
    const char* layer;               // where `tile` goes, at Tiled's top-left cell (board cell (8,0))
    std::uint32_t tile;
    const char* errorPart;
};

class UnusableMapTest : public BoardTest, public ::testing::WithParamInterface<UnusableMapRow> {};

// A map the board cannot play is refused before any scene is built, with the reason; an
// unknown tile is named with its layer, cell and id rather than turned into a random fruit.
TEST_P(UnusableMapTest, IsRefusedBeforeTheSceneWithTheReason) {
    const UnusableMapRow& row = GetParam();
    const std::size_t tiles = static_cast<std::size_t>(row.layerWidth) * static_cast<std::size_t>(row.layerHeight);
    std::vector<engine::TileLayer> layers;
    auto layerGids = [&](const char* name, std::uint32_t fill) {
        std::vector<std::uint32_t> gids(tiles, fill);
        if (std::string(name) == row.layer && !gids.empty()) gids[0] = row.tile;
        return gids;
    };
    if (row.border >= 0)
        layers.emplace_back("Border", row.layerWidth, row.layerHeight, layerGids("Border", static_cast<std::uint32_t>(row.border)));
    layers.emplace_back("MapBg", row.layerWidth, row.layerHeight, layerGids("MapBg", 19));
    layers.emplace_back("Barrier", row.layerWidth, row.layerHeight, layerGids("Barrier", 0));
    auto map = std::make_shared<engine::TiledMap>(row.width, row.height, 91, 91, std::move(layers),
                                                  std::vector<engine::TileSet>{});
    BoardDriver driver;
    EXPECT_FALSE(driver.startCustom(makeRules({1, 2}), map, 1));
    EXPECT_NE(driver.error().find(row.errorPart), std::string::npos) << driver.error();
    EXPECT_EQ(driver.play(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, UnusableMapTest,
    ::testing::Values(
        UnusableMapRow{"no_border", 8, 9, 8, 9, -1, "", 0, "no layer \"Border\""},
        UnusableMapRow{"empty_border", 8, 9, 8, 9, 0, "", 0, "layer \"Border\" marks no cell"},
        UnusableMapRow{"map_too_wide", 9, 9, 9, 9, 19, "", 0, "the map is 9 x 9 tiles"},
        UnusableMapRow{"absurd_size", 4000, 4000, 8, 9, 19, "", 0, "the map is 4000 x 4000 tiles"},
        UnusableMapRow{"layers_too_small", 8, 9, 8, 2, 19, "", 0, "layer \"Border\" is 8 x 2 tiles"},
        UnusableMapRow{"tile_999", 8, 9, 8, 9, 19, "Barrier", 999,
                       "layer \"Barrier\": tile 999 at cell (8,0) is no MapType of this layer"},
        UnusableMapRow{"all_bits_tile", 8, 9, 8, 9, 19, "Barrier", 0xFFFFFFFFu, "tile 4294967295 at cell (8,0)"},
        UnusableMapRow{"unused_mapType", 8, 9, 8, 9, 19, "Barrier", 24, "tile 24 at cell (8,0)"},
        UnusableMapRow{"fruit_as_background", 8, 9, 8, 9, 19, "MapBg", 77,
                       "layer \"MapBg\": tile 77 at cell (8,0)"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(BoardSetupTest, MissingMapFileIsLoggedByName) {
    EXPECT_EQ(LevelSource::loadMap(999), nullptr);
    bool named = false;
    for (const std::string& line : logLines) named = named || line.find("mapdata/level_999.tmx") != std::string::npos;
    EXPECT_TRUE(named);
}

struct FruitRow {
    std::vector<int> listed;
    int itemNum;
    std::vector<int> first;  // the list begins with these
    std::size_t size;
};

TEST_F(BoardSetupTest, LevelFruitsAreTheListedOnesThenRandomOthers) {
    const FruitRow rows[] = {
        {{2, 5}, 4, {26, 29}, 4},
        {{7}, 3, {31}, 3},
        {{1, 2, 3, 4}, 2, {25, 26, 27, 28}, 4},  // more listed than itemNum: all of them
        {{}, 9, {}, 6},                           // more asked for than there are colours
    };
    for (const FruitRow& row : rows) {
        LevelInfo rules = makeRules(row.listed);
        rules.itemNum = row.itemNum;
        open(withFiller(""), rules, 4, {}, false);
        const std::vector<int>& fruits = play().getLevelFruits();
        ASSERT_EQ(fruits.size(), row.size);
        for (std::size_t i = 0; i < row.first.size(); ++i) EXPECT_EQ(fruits[i], row.first[i]);
        for (std::size_t i = row.first.size(); i < fruits.size(); ++i) {
            EXPECT_GE(fruits[i], MAP_FRUIT_1);
            EXPECT_LE(fruits[i], MAP_FRUIT_6);
            EXPECT_EQ(std::count(fruits.begin(), fruits.end(), fruits[i]), 1);
        }
        EXPECT_EQ(board().getColourKinds(), fruits);
    }
}

TEST_F(BoardSetupTest, CellListsForTheTutorial) {
    open(withFiller("0,0=a 4,5=a"), makeRules({1, 2, 3, 4, 5, 6}, {{TASK_COLOR_1, 10}}), 1, {}, false);
    EXPECT_EQ(board().getAimItemArray(), (std::vector<CellPos>{{0, 0}, {4, 5}}));
    EXPECT_EQ(board().getValidItemArray().size(), 30u);
    const engine::Vec2 centre = board().getMapBoxPosByRowCol(0, 0);
    EXPECT_EQ(board().ItemSpOfPoint(board().getBoardNode()->convertToNodeSpace(centre)), at(0, 0));
}

}  // namespace
}  // namespace boardtest
