// The pieces on their own: codes, swap and fall rules, hits, values.
#include <fstream>

#include "BoardTestSupport.h"
#include "board/Collection.h"
#include "engine/BitmapFontLabel.h"
#include "engine/TextureCache.h"

namespace boardtest {
namespace {

using engine::RefPtr;

// Pieces need the texture cache (their pictures' sizes) but no board.
class PiecesTest : public BoardTest {
protected:
    // Builds the piece class that getItemType names for the code, always at cell (0,0). The
    // default branch turns the two MAP_GRID_BG codes into a GridBg, and any other code, such as 0,
    // into the none piece.
    RefPtr<ItemSp> make(int mapType) {
        switch (ItemSp::getItemType(mapType)) {
            case ItemSp::kItemClassSwap:
                return SwapItem::create(0, 0, mapType);
            case ItemSp::kItemClassObstacle:
                return Obstacle::create(0, 0, mapType);
            case ItemSp::kItemClassCollection:
                return Collection::create(0, 0, mapType);
            case ItemSp::kItemClassGridBg:
                return GridBg::create(0, 0, mapType);
            default:
                return mapType == MAP_GRID_BG_1 || mapType == MAP_GRID_BG_2 ? RefPtr<ItemSp>(GridBg::create(0, 0, mapType))
                                                                            : ItemSp::createNone(0, 0);
        }
    }
};

// What the static code functions must return for one MapType; a 0 for task or colour means it has
// none.
struct CodeRow {
    int mapType;
    int itemClass;
    int task;
    int colour;
    int ordinary;  // ToNormalSwapItem
};

TEST_F(PiecesTest, CodesOfEveryMapTypeRange) {
    // Each range appears with its first and last code, and lone codes such as 19, 24, 48 and -1
    // lie outside them, so a boundary that is off by one shows up. Coated 7 to 12 and encased 13
    // to 18 both lead to 25 to 30: 12 and 18 each give colour 6 and ordinary 30. Codes outside
    // those two ranges come back from ToNormalSwapItem unchanged.
    const CodeRow rows[] = {
        {0, 0, 0, 0, 0},    {1, 3, 12, 0, 1},    {3, 3, 12, 0, 3},   {4, 3, 10, 0, 4},   {6, 3, 10, 0, 6},
        {7, 1, 11, 1, 25},  {12, 1, 11, 6, 30},  {13, 1, 13, 1, 25}, {18, 1, 13, 6, 30}, {19, 0, 0, 0, 19},
        {20, 0, 0, 0, 20},  {21, 4, 8, 0, 21},   {23, 4, 8, 0, 23},  {24, 0, 0, 0, 24},  {25, 1, 1, 1, 25},
        {30, 1, 6, 6, 30},  {31, 1, 0, 7, 31},   {32, 2, 9, 0, 32},  {35, 2, 9, 0, 35},  {36, 3, 15, 0, 36},
        {41, 3, 15, 0, 41}, {42, 3, 14, 0, 42},  {47, 3, 14, 0, 47}, {48, 0, 0, 0, 48},  {-1, 0, 0, 0, -1},
    };
    for (const CodeRow& row : rows) {
        SCOPED_TRACE(row.mapType);
        EXPECT_EQ(ItemSp::getItemType(row.mapType), row.itemClass);
        EXPECT_EQ(ItemSp::mapTypeToTaskType(row.mapType), row.task);
        EXPECT_EQ(SwapItem::switchMapToSwapType(row.mapType), row.colour);
        EXPECT_EQ(SwapItem::ToNormalSwapItem(row.mapType), row.ordinary);
    }
    // Colour goal 3 leads back to fruit 24 + 3 = 27. Task 8, shared by 21 to 23, has no MapType to
    // return, hence 0.
    EXPECT_EQ(ItemSp::TaskToMapType(3), 27);
    EXPECT_EQ(ItemSp::TaskToMapType(8), 0);
    EXPECT_TRUE(SwapItem::isSameColorItem(9, 27));   // a coated piece matches its colour
    EXPECT_TRUE(SwapItem::isSameColorItem(31, 31));  // blank with blank
    EXPECT_FALSE(SwapItem::isSameColorItem(31, 25));
    // Both sides have colour 0 here, and so do the two blockers below: equal colours are not
    // enough for a match, the colour must also be other than 0.
    EXPECT_FALSE(SwapItem::isSameColorItem(0, 0));
    EXPECT_FALSE(SwapItem::isSameColorItem(2, 2));  // blockers have no colour
}

// Expected answers of a piece at rest: canSwitch, then isCanDropItem with false for a straight
// fall and true for a diagonal one.
struct MoveRow {
    int mapType;
    bool canSwitch;
    bool fallsStraight;
    bool fallsDiagonally;
};

TEST_F(PiecesTest, SwapAndFallRulesPerClass) {
    const MoveRow rows[] = {
        {0, false, false, false},  // the none piece
        {25, true, true, true},  {9, true, true, true},   {31, true, true, true},
        {15, false, false, false},                        // encased: stays put
        {2, true, true, false},                           // loose blocker: straight down only
        {5, false, false, false},  {40, false, false, false}, {44, false, false, false},
        {33, true, true, true},
    };
    for (const MoveRow& row : rows) {
        SCOPED_TRACE(row.mapType);
        RefPtr<ItemSp> piece = make(row.mapType);
        ASSERT_TRUE(piece);
        EXPECT_EQ(piece->canSwitch(), row.canSwitch);
        EXPECT_EQ(piece->isCanDropItem(false), row.fallsStraight);
        EXPECT_EQ(piece->isCanDropItem(true), row.fallsDiagonally);
        // The flag overrides the rules checked above. The diagonal question is the stricter one:
        // loose blocker 2 answered false to it before the flag was set and must answer true now.
        // The none piece is left out of this check.
        piece->setIsNewAddDrop(true);  // a piece dropping in falls whatever it is
        if (row.mapType != 0) {
            EXPECT_TRUE(piece->isCanDropItem(true));
        }
    }
}

// One piece and its fate under successive hits. A row that ends without -1 expects the piece to
// survive all the hits listed.
struct HitRow {
    int mapType;
    std::vector<int> afterEachHit;  // MapType after hit 1, 2, ...; -1 = marked for removal
};

// One hit per pass (removeIgnore is cleared between hits, as the removal pass does).
TEST_F(PiecesTest, HitsStepDownLivesAndLayers) {
    const HitRow rows[] = {
        {25, {-1}},
        {31, {-1}},
        {8, {26, -1}},          // the coat goes, the piece stays
        {14, {26, -1}},         // the case goes
        {3, {2, 1, -1}},        // loose blocker of 3 lives
        {6, {5, 4, -1}},        // fixed blocker of 3 lives
        {38, {38, 38, 38}},     // colour blockers do not react to hits
        {44, {44, 44}},
        {23, {22, 21, -1}},     // layered background of 3 layers
        {19, {19, 19}},
        {34, {34, 34}},         // collectibles are never hit
    };
    for (const HitRow& row : rows) {
        SCOPED_TRACE(row.mapType);
        RefPtr<ItemSp> piece = make(row.mapType);
        ASSERT_TRUE(piece);
        for (int expected : row.afterEachHit) {
            // A hit leaves removeIgnore at 1, and a swap piece ignores further hits while it is
            // set. Without this reset coated piece 8 would stop at 26 and never be marked by its
            // second hit.
            piece->setRemoveIgnore(0);
            piece->doRemoveAction();
            // Once a piece is marked its MapType is not looked at. Blocker 3, for example, reads
            // 2, then 1, and the third hit marks it.
            if (expected == -1) {
                EXPECT_TRUE(piece->getIsNeedRemove());
            } else {
                EXPECT_FALSE(piece->getIsNeedRemove());
                EXPECT_EQ(piece->getMapType(), expected);
            }
        }
    }
}

// What a hit tells the board, beyond the piece: pieces never reach the board themselves.
TEST_F(PiecesTest, AHitTellsTheBoardWhatItDidBeyondThePiece) {
    struct Row {
        int mapType;
        HitOutcome outcome;
    };
    // Empty braces stand for an outcome with every field at its default. Losing a coat sets two
    // flags and losing a case only refill; a fixed blocker cracks the egg at MAP_BAR_FIX_3 but not
    // at MAP_BAR_FIX_1.
    const Row rows[] = {
        {MAP_FRUIT_1, {}},
        {MAP_COATED_2, {.refill = true, .coatFreed = true}},
        {MAP_ENCASED_4, {.refill = true}},
        {MAP_BAR_FIX_3, {.eggCracked = true}},
        {MAP_BAR_FIX_1, {}},
        {MAP_BAR_NOFIX_3, {}},
        {MAP_LAYER_BG_2, {}},
    };
    for (const Row& row : rows) {
        RefPtr<ItemSp> piece = make(row.mapType);
        ASSERT_TRUE(piece) << row.mapType;
        // The whole outcome is compared, so a flag that the row does not mention must not be set
        // either.
        EXPECT_EQ(piece->doRemoveAction(), row.outcome) << row.mapType;
    }
}

// A freed fruit has to survive the pass that took its coat, even if a second match or overlay hits
// the same cell. The first hit turns the piece into MAP_FRUIT_2 and sets removeIgnore, which makes
// the second one void.
TEST_F(PiecesTest, SecondHitInOnePassDoesNothingToAFruit) {
    RefPtr<SwapItem> coated = SwapItem::create(0, 0, MAP_COATED_2);
    coated->doRemoveAction();
    EXPECT_EQ(coated->getMapType(), MAP_FRUIT_2);
    EXPECT_EQ(coated->getNature(), NATURE_PLAIN);
    coated->doRemoveAction();  // removeIgnore still 1
    EXPECT_FALSE(coated->getIsNeedRemove());
}

TEST_F(PiecesTest, EqualValueAndItsBadge) {
    RefPtr<SwapItem> plain = SwapItem::create(0, 0, MAP_FRUIT_3);
    ASSERT_TRUE(plain->getValueBadge());
    // The badge is made along with the piece and stays hidden until the value is raised.
    EXPECT_FALSE(plain->getValueBadge()->isVisible());
    plain->setEqualValue(3);
    EXPECT_EQ(plain->getEqualValue(), 3);
    EXPECT_TRUE(plain->getValueBadge()->isVisible());
    auto* label = dynamic_cast<engine::BitmapFontLabel*>(plain->getValueLabel());
    ASSERT_TRUE(label);
    EXPECT_EQ(label->string(), "x3");
    // These three kinds refuse a value: the setter leaves them at 1 and the badge hidden.
    for (int mapType : {MAP_COATED_1, MAP_ENCASED_4, MAP_BLANK}) {
        RefPtr<SwapItem> fixed = SwapItem::create(0, 0, mapType);
        fixed->setEqualValue(3);
        EXPECT_EQ(fixed->getEqualValue(), 1) << mapType;
        EXPECT_FALSE(fixed->getValueBadge()->isVisible()) << mapType;
    }
}

TEST_F(PiecesTest, PiecePicturesFollowTheMapType) {
    RefPtr<SwapItem> plain = SwapItem::create(2, 3, MAP_FRUIT_4);
    EXPECT_EQ(plain->position(), ItemSp::cellCentre(2, 3));
    EXPECT_EQ(plain->contentSize(), engine::Size(91, 91));
    // Gives the texture key of the sprite with this tag, or an empty string if the node, sprite or
    // texture is absent. The searches below then find nothing and the check fails instead of
    // crashing.
    auto picture = [](ItemSp* piece, int tag) {
        auto* sprite = piece->getPieceNode() ? dynamic_cast<engine::Sprite*>(piece->getPieceNode()->descendantByTag(tag)) : nullptr;
        return sprite && sprite->texture() ? sprite->texture()->key() : std::string();
    };
    EXPECT_NE(picture(plain.get(), ItemSp::kPictureTag).find("items/swap/f1_4.png"), std::string::npos);
    EXPECT_NE(picture(plain.get(), ItemSp::kBurstTagA).find("particle/fen_2.png"), std::string::npos);
    RefPtr<SwapItem> coated = SwapItem::create(0, 0, MAP_COATED_4);
    EXPECT_NE(picture(coated.get(), ItemSp::kBurstTagB).find("items/swap/f2_4.png"), std::string::npos);
    // The hit changes the MapType from coated to plain, and the picture must follow within the
    // same colour, from f2_4 to f1_4.
    coated->doRemoveAction();
    EXPECT_NE(picture(coated.get(), ItemSp::kPictureTag).find("items/swap/f1_4.png"), std::string::npos);
    RefPtr<Obstacle> blocker = Obstacle::create(0, 0, MAP_BAR_FIX_3);
    blocker->doRemoveAction();
    EXPECT_NE(picture(blocker.get(), ItemSp::kPictureTag).find("barrier/barfix2.png"), std::string::npos);
    // A plain fixed blocker has no colour, hence 0. Of the colour blockers, 38 is the third in 36
    // to 41 and gives fruit 27, while 44 is the third in 42 to 47 and gives sub-type 3.
    EXPECT_EQ(blocker->getBarColMapType(), 0);
    EXPECT_EQ(Obstacle::create(0, 0, 38)->getBarColMapType(), 27);
    EXPECT_EQ(Obstacle::create(0, 0, 44)->getReclassify(), 3);
}

TEST_F(PiecesTest, RemovalEffectsPerKind) {
    struct Row {
        int mapType;
        bool effect;
    };
    // Blockers of one class can differ: 5 has an effect while 4, on its last life, has none, and
    // 46 has one while 40 has none.
    const Row rows[] = {{25, true}, {9, true}, {15, true}, {31, false}, {2, true},
                        {5, true},  {4, false}, {40, false}, {46, true}, {22, true}, {19, false}};
    for (const Row& row : rows) {
        RefPtr<ItemSp> piece = make(row.mapType);
        EXPECT_EQ(piece->getRemoveEffect() != nullptr, row.effect) << row.mapType;
    }
}

TEST_F(PiecesTest, RandomMapTypeKeepsOutTheExclusions) {
    // A fixed seed makes the draws the same on every run.
    GameRandom::seed(3);
    for (int i = 0; i < 50; ++i) EXPECT_EQ(ItemSp::randomMapType({25, 26, 27}, {25, 27}), 26);
    bool seen[3] = {};
    // Subtracting 25 turns the codes 25 to 27 into indexes 0 to 2. With 200 draws from three about
    // equally likely codes, missing one is practically impossible.
    for (int i = 0; i < 200; ++i) seen[ItemSp::randomMapType({25, 26, 27}, {}) - 25] = true;
    EXPECT_TRUE(seen[0] && seen[1] && seen[2]);
}

// A fruit whose picture does not decode is still played, so it must show: its pieces get the
// engine's "missing picture" stand-in, with the log line naming the file.
TEST_F(PiecesTest, ABrokenFruitPictureShowsTheMissingPictureStandIn) {
    const fs::path shadow = fs::path(FRUIT_BINARY_DIR) / "tmp" / "broken-fruit-picture";
    fs::create_directories(shadow / "items" / "swap");
    // The temporary stream closes at the end of this statement, so the bytes are on disk before
    // the picture is loaded.
    std::ofstream(shadow / "items" / "swap" / "f1_1.png") << "not a picture";
    // Paths are searched in order, so the shadow folder hides the real f1_1.png, while files it
    // lacks are still found in the usual folders.
    engine::FileUtils::instance().setSearchPaths({shadow.string(), "items", "active"});
    // Pictures loaded earlier must go, or fruit 1 could come from a cache and the broken file
    // would never be read.
    EffectFiles::clearCaches();
    logLines.clear();
    RefPtr<engine::Texture> broken = ItemSp::mapTypePicture(MAP_FRUIT_1);
    EXPECT_EQ(broken, engine::Director::instance().textureCache().missingPicture());
    bool named = false;
    for (const std::string& line : logLines) named = named || line.find("items/swap/f1_1.png") != std::string::npos;
    EXPECT_TRUE(named);
    RefPtr<engine::Texture> sound = ItemSp::mapTypePicture(MAP_FRUIT_2);
    ASSERT_TRUE(sound);
    EXPECT_NE(sound, engine::Director::instance().textureCache().missingPicture());
    engine::FileUtils::instance().setSearchPaths({"items", "active"});
    EffectFiles::clearCaches();
}

}  // namespace
}  // namespace boardtest
