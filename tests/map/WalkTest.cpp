// After a result: the avatar's walk to a newly opened level, the next level's start dialog,
// the end of the map, and a retry.
#include <cstdlib>

#include "MapTestSupport.h"

namespace maptest {
namespace {

// The tests set the player's progress before the map is made, then call the map's own entry points
// directly, without playing a level to its result.
class WalkTest : public MapTest {
protected:
    // Level `won` won for the first time: the win opened the next level, and the game comes
    // back to a new map.
    // With FRUIT_WALK_SHOTS set to a folder, the game is drawn and shot() writes frames there
    // (docs/screens/make.sh makes the walk's pictures so, from FRUIT_RESOURCES when it is set).
    void winFirstTime(int won) {
        // The drawn game takes the place of the one start() would make, so start() is called only
        // in the other branch.
        if (shotFolder()) {
            const char* asked = std::getenv("FRUIT_RESOURCES");
            // A variable that is set but empty counts as unset and falls back to the built-in
            // folder.
            const std::string resources = asked && *asked ? asked : FRUIT_RESOURCES_DIR;
            m_game = std::make_unique<ScriptedGame>(ScriptedGame::Options{.resourceRoot = resources,
                                                                          .dataDir = m_folder.string(),
                                                                          .seed = 7,
                                                                          .drawn = true});
        } else {
            start();
        }
        toTitle();
        DataHandle* data = DataHandle::getInstance();
        // With `won` = 12, levels 2 to 12 are opened, 12 becomes the current level, and 13 is
        // opened last, as the win would do. All of this comes before the map is made.
        for (int level = 2; level <= won; ++level) data->unlock(level);
        data->setLevelInd(won);
        data->unlock(won + 1);
        play("tap touchPlayBtn\nuntil scene GameLevelLayer");
    }
    static const char* shotFolder() { return std::getenv("FRUIT_WALK_SHOTS"); }
    void shot(const char* name) {
        // Without the folder no script is played, so the waits between the shots are the same in
        // an ordinary run.
        if (shotFolder()) play(std::string("shot ") + shotFolder() + "/" + name);
    }
    // The unlock effects are seen only as extra children on the level's button, so the count taken
    // before they start is the measure.
    static bool hasUnlockEffects(int level) { return button(level)->childrenCount() > baseChildren; }
    // A test must set this from the same button before it calls hasUnlockEffects(). Left at 0, any
    // child would count as an effect.
    static inline std::size_t baseChildren = 0;
};

TEST_F(WalkTest, WinningLevel12WalksTo13AndOpensItsDialog) {
    winFirstTime(12);
    // Taken before nextLevelOpt(), so that nothing the walk adds is part of the base.
    baseChildren = button(13)->childrenCount();
    // False says that level 13 was not open before the win, which asks for the walk. Before any
    // frame has run, the avatar still stands on 12, 13 looks locked although the data has it open,
    // and no level is lit.
    map()->nextLevelOpt(false);
    EXPECT_EQ(content()->getRole()->position(), content()->getLevelBtnPos(12));
    EXPECT_TRUE(shows(button(13)->getLevelSp(), LevelHitNode::kLockedPicture));
    EXPECT_EQ(content()->getLightQuanLevel(), 0);
    EXPECT_EQ(DataHandle::getInstance()->getLevelInd(), 13);

    shot("walk_1.png");
    play("wait 1.2");
    shot("walk_2.png");
    const engine::Vec2 midway = content()->getRole()->position();
    EXPECT_NE(midway, content()->getLevelBtnPos(12));
    EXPECT_NE(midway, content()->getLevelBtnPos(13));
    // 1.2 + 1.35 = 2.55 s, just past the 2.5 s walk, so the avatar has arrived while the effects
    // have barely begun and the picture is still the locked one.
    play("wait 1.35");
    EXPECT_EQ(content()->getRole()->position(), content()->getLevelBtnPos(13)) << "2.5 s walk";
    shot("walk_3.png");
    EXPECT_TRUE(hasUnlockEffects(13));
    EXPECT_TRUE(shows(button(13)->getLevelSp(), LevelHitNode::kLockedPicture));
    // Now 3.45 s have passed. The effects ended at 2.5 + 0.85 = 3.35 s, and the dialog is due at
    // 3.85 s, so the light has moved to 13 but no dialog is open yet.
    play("wait 0.9");
    EXPECT_FALSE(hasUnlockEffects(13)) << "0.85 s of effects";
    EXPECT_TRUE(shows(button(13)->getLevelSp(), LevelHitNode::kNormalPicture));
    EXPECT_EQ(content()->getLightQuanLevel(), 13);
    EXPECT_TRUE(button(13)->getLightQuan()->isVisible());
    EXPECT_FALSE(button(12)->getLightQuan()->isVisible());
    EXPECT_EQ(dialogs(), "");
    shot("walk_4.png");
    play("until dialog NewLevelNode 1\nuntil rest");
    EXPECT_EQ(startDialogLevel(), 13);
    shot("walk_5.png");
}

TEST_F(WalkTest, NextLevelAlreadyOpenOpensItsDialogAtOnce) {
    start();
    toTitle();
    for (int level = 2; level <= 20; ++level) DataHandle::getInstance()->unlock(level);
    DataHandle::getInstance()->setLevelInd(12);
    play("tap touchPlayBtn\nuntil scene GameLevelLayer");
    // True skips the walk: the dialog for 13 opens while the avatar stays on 20, the highest open
    // level.
    map()->nextLevelOpt(true);
    play("until dialog NewLevelNode");
    EXPECT_EQ(startDialogLevel(), 13);
    EXPECT_EQ(content()->getRole()->position(), content()->getLevelBtnPos(20));
}

// `current` is the level just played, and `nextWasOpen` is handed to nextLevelOpt() as it is.
struct EndCase {
    int current;
    bool nextWasOpen;
};

class MapEndTest : public WalkTest, public ::testing::WithParamInterface<EndCase> {};

TEST_P(MapEndTest, NextAtTheEndOffersTheLastLevel) {
    start();
    toTitle();
    for (int level = 2; level <= DataHandle::kLevelCount; ++level) DataHandle::getInstance()->unlock(level);
    DataHandle::getInstance()->setLevelInd(GetParam().current);
    play("tap touchPlayBtn\nuntil scene GameLevelLayer");
    map()->nextLevelOpt(GetParam().nextWasOpen);
    play("until dialog NewLevelNode");
    EXPECT_EQ(startDialogLevel(), DataHandle::kLevelCount);
    // The current level stays as it was, unlike after a first win, where nextLevelOpt() moves it
    // on to the new level.
    EXPECT_EQ(DataHandle::getInstance()->getLevelInd(), GetParam().current);
}

// Level 120 has no next level, so both values of the flag must lead to the last one. From 119 the
// ordinary step to an open next level gives the same answer.
INSTANTIATE_TEST_SUITE_P(Ends, MapEndTest,
                         ::testing::Values(EndCase{120, false}, EndCase{120, true}, EndCase{119, true}));

TEST_F(WalkTest, RetryPutsTheAvatarOnTheLevel) {
    start();
    toTitle();
    for (int level = 2; level <= 30; ++level) DataHandle::getInstance()->unlock(level);
    play("tap touchPlayBtn\nuntil scene GameLevelLayer");
    // Level 7 is far from the highest open level, 30, so the retry itself must bring the avatar,
    // the light and the scroll there.
    map()->retryLevelOpt(7);
    play("until dialog NewLevelNode");
    EXPECT_EQ(startDialogLevel(), 7);
    EXPECT_EQ(content()->getRole()->position(), content()->getLevelBtnPos(7));
    EXPECT_EQ(content()->getLightQuanLevel(), 7);
    EXPECT_FLOAT_EQ(offsetY(), 0.0f) << "level 7 lies in the first screen";
}

}  // namespace
}  // namespace maptest

namespace maptest {
namespace {

// As the won dialog leads on: the new map is made and told of the win before it replaces the
// play scene.
TEST_F(WalkTest, WalkOnAMapMadeBeforeItRuns) {
    start();
    toTitle();
    DataHandle* data = DataHandle::getInstance();
    for (int level = 2; level <= 12; ++level) data->unlock(level);
    play("tap touchPlayBtn\nuntil scene GameLevelLayer\ntap level12\nuntil dialog NewLevelNode\nuntil rest\n"
         "tap touchPlayBtn\nuntil scene GamePlayLayer\nwait 0.5");
    // Opened while the play scene is still running and before createScene(), so the new map is
    // built with level 13 open in the data.
    data->unlock(13);
    engine::RefPtr<engine::Scene> scene = GameLevelLayer::createScene();
    // createScene() has made the new map the current instance, so this call reaches it and not the
    // map that was left for the level.
    GameLevelLayer::getInstance()->nextLevelOpt(false);
    engine::Director::instance().replaceScene(scene);
    // The test gives up its own reference, so it does not keep the map alive beyond the director's
    // use of it.
    scene.reset();
    play("until scene GameLevelLayer\nuntil dialog NewLevelNode 6");
    EXPECT_EQ(startDialogLevel(), 13);
    EXPECT_EQ(content()->getRole()->position(), content()->getLevelBtnPos(13));
    EXPECT_EQ(content()->getLightQuanLevel(), 13);
    play("wait 0.3");  // the 4 s scroll ends after the dialog opens at 3.85 s
    // A button higher than the view moves the content down by the difference: 300 above the view's
    // height gives -300. A lower button would give a positive value, which is cut to 0.
    EXPECT_FLOAT_EQ(offsetY(), std::min(0.0f, MapDelegate::kLevelViewHeight - content()->getLevelBtnPos(13).y));
}

}  // namespace
}  // namespace maptest
