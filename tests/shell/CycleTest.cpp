// Opening and closing screens many times leaves nothing behind: the live nodes and the cached
// textures are where they were after the first round.
#include "ShellTestSupport.h"
#include "engine/TextureCache.h"

namespace shelltest {
namespace {

struct Counts {
    std::size_t nodes;
    std::size_t textures;
    bool operator==(const Counts&) const = default;
};

Counts counts() {
    return {engine::Node::liveCount(), engine::Director::instance().textureCache().size()};
}

struct Cycle {
    const char* name;
    const char* to;    // script from the title
    const char* back;  // script back to the title
};

const Cycle kCycles[] = {
    {"title_map", "tap touchPlayBtn\nuntil scene GameLevelLayer", "tap touchBackBtn\nuntil scene GameMainLayer"},
    {"gem_shop", "tap touchPlayBtn\nuntil scene GameLevelLayer\ntap touchAddCoinBtn\nuntil rest",
     "tap touchCloseBtn\nuntil rest\ntap touchBackBtn\nuntil scene GameMainLayer"},
    {"lives_shop", "tap touchPlayBtn\nuntil scene GameLevelLayer\ntap touchAddLifeBtn\nuntil rest",
     "tap touchCloseBtn\nuntil rest\ntap touchBackBtn\nuntil scene GameMainLayer"},
};

class CycleTest : public ShellTest, public ::testing::WithParamInterface<Cycle> {};

TEST_P(CycleTest, AHundredRoundsLeaveTheNodeAndTextureCountsAlone) {
    start();
    setEconomy(3, 800);
    toTitle();
    // The first round fills the caches and makes the dialogs' first content.
    play(GetParam().to);
    play(GetParam().back);
    const Counts before = counts();
    for (int round = 0; round < 100; ++round) {
        play(GetParam().to);
        play(GetParam().back);
    }
    const Counts after = counts();
    EXPECT_EQ(after.nodes, before.nodes);
    EXPECT_EQ(after.textures, before.textures);
}

INSTANTIATE_TEST_SUITE_P(Rounds, CycleTest, ::testing::ValuesIn(kCycles),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace shelltest
