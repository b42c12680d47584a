// The loop the player goes round: title, map, a level's start dialog, the level, and back to
// the map through the settings dialog's quit.
#include "MapTestSupport.h"
#include "engine/TextureCache.h"

namespace maptest {
namespace {

constexpr const char* kToLevel1 =
    "tap level1\nuntil dialog NewLevelNode\nuntil rest\ntap touchPlayBtn\nuntil scene GamePlayLayer\nwait 1\n";
// Level 1's first-play tutorial: a tap on its first lesson, then the taught swap. Only the
// first play meets it.
constexpr const char* kLevel1Tutorial = "tap 400 200\nswap 3 3 down\nuntil rest 20\n";
constexpr const char* kQuitToMap = "back\nuntil dialog SettingNode\nuntil rest\ntap touchQuitBtn\nuntil scene GameLevelLayer\n";

TEST_F(MapTest, TitleToLevel1AndBackCostsOneLife) {
    toMapWithMaxLevel(1);
    play(kToLevel1);
    EXPECT_EQ(DataHandle::getInstance()->getLevelInd(), 1);
    EXPECT_EQ(lives(), 5);
    play(kLevel1Tutorial);
    play(kQuitToMap);
    EXPECT_EQ(lives(), 4);
    rapidjson::Document dump = state();
    EXPECT_STREQ(dump["scene"].GetString(), "GameLevelLayer");
}

TEST_F(MapTest, FiftyMapPlayRoundTripsLeaveNodeAndTextureCountsAlone) {
    toMapWithMaxLevel(1);
    auto counts = [] {
        return std::pair{engine::Node::liveCount(), engine::Director::instance().textureCache().size()};
    };
    // The first round fills the caches.
    play(kToLevel1);
    play(kLevel1Tutorial);
    play(kQuitToMap);
    const auto before = counts();
    for (int round = 0; round < 50; ++round) {
        setEconomy(5, 800);
        play(kToLevel1);
        play(kQuitToMap);
    }
    EXPECT_EQ(counts(), before);
}

}  // namespace
}  // namespace maptest
