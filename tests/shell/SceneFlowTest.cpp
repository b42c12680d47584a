// The moves between scenes, each row as a player makes it: the script from the title, and
// the scene and dialogs it must end on.
#include "ShellTestSupport.h"
#include "scene/GameLevelScene.h"

namespace shelltest {
namespace {

struct Move {
    const char* name;
    const char* script;  // played from the title
    const char* scene;
    const char* dialogs;
};

const Move kMoves[] = {
    {"title_play_to_map", "tap touchPlayBtn\nuntil scene GameLevelLayer", "GameLevelLayer", ""},
    {"map_back_button_to_title", "tap touchPlayBtn\nuntil scene GameLevelLayer\ntap touchBackBtn\nuntil scene GameMainLayer",
     "GameMainLayer", ""},
    {"map_back_key_to_title", "tap touchPlayBtn\nuntil scene GameLevelLayer\nback\nuntil scene GameMainLayer",
     "GameMainLayer", ""},
    {"map_play_to_play_scene", "tap touchPlayBtn\nuntil scene GameLevelLayer\ntap level1\nuntil dialog NewLevelNode\nuntil rest\ntap touchPlayBtn\nuntil scene GamePlayLayer",
     "GamePlayLayer", ""},
    {"play_settings_quit_to_map",
     "tap touchPlayBtn\nuntil scene GameLevelLayer\ntap level1\nuntil dialog NewLevelNode\nuntil rest\ntap touchPlayBtn\nuntil scene GamePlayLayer\nwait 1\n"
     "tap 400 200\nswap 3 3 down\nuntil rest 20\n"  // level 1's tutorial: its two steps
     "back\nuntil dialog SettingNode\nuntil rest\ntap touchQuitBtn\nuntil scene GameLevelLayer",
     "GameLevelLayer", ""},
};

class SceneFlowTest : public ShellTest, public ::testing::WithParamInterface<Move> {};

TEST_P(SceneFlowTest, EndsOnItsScene) {
    start();
    toTitle();
    play(GetParam().script);
    EXPECT_EQ(scene(), GetParam().scene);
    EXPECT_EQ(dialogs(), GetParam().dialogs);
}

INSTANTIATE_TEST_SUITE_P(Moves, SceneFlowTest, ::testing::ValuesIn(kMoves),
                         [](const auto& info) { return std::string(info.param.name); });

// Both shops open on the map: the back key closes the lives shop first, then the gem shop,
// then goes to the title.
TEST_F(ShellTest, MapBackKeyClosesOneShopPerPress) {
    start();
    toMap();
    setEconomy(3, 800);
    play("tap touchAddCoinBtn\nuntil rest");
    layer<GameLevelLayer>()->addEnergyNode();
    play("until rest");
    EXPECT_EQ(dialogs(), "BuyGemNode BuyLifeNode");
    play("back\nuntil rest");
    EXPECT_EQ(dialogs(), "BuyGemNode");
    play("back\nuntil rest");
    EXPECT_EQ(dialogs(), "");
    EXPECT_EQ(scene(), "GameLevelLayer");
    play("back\nuntil scene GameMainLayer");
}

TEST_F(ShellTest, LevelOptionStartsAtThePlaySceneWithTheBoosterOfItsStartDialog) {
    start(5);
    EXPECT_EQ(scene(), "GamePlayLayer");
    EXPECT_EQ(DataHandle::getInstance()->getLevelInd(), 5);
    EXPECT_TRUE(DataHandle::getInstance()->isToolUnlock(TOOL_HIT));
    EXPECT_EQ(DataHandle::getInstance()->getToolCount(TOOL_HIT), 3);
}

}  // namespace
}  // namespace shelltest
