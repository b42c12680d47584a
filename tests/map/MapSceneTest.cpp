// The level map as the player meets it: where it opens, which touches open a level, the
// head-up display, the back key and the signed-in player's picture.
#include <algorithm>
#include <cstdio>
#include <fstream>

#include "MapTestSupport.h"
#include "bridge/FaceBookUtil.h"

namespace maptest {
namespace {

// The name becomes the test's suffix, so it may hold only letters, digits and underscores.
struct OpenCase {
    const char* name;
    int maxLevel;
};

// MapTest already brings in the gtest base class, so the parameter comes from WithParamInterface;
// TestWithParam would add that base a second time.
class MapOpensAtTheHighestLevel : public MapTest, public ::testing::WithParamInterface<OpenCase> {};

TEST_P(MapOpensAtTheHighestLevel, AvatarRingAndScroll) {
    const int level = GetParam().maxLevel;
    toMapWithMaxLevel(level);
    const engine::Vec2 pad = content()->getLevelBtnPos(level);
    EXPECT_EQ(content()->getRole()->position(), pad);
    EXPECT_EQ(content()->getLightQuanLevel(), level);
    EXPECT_TRUE(button(level)->getLightQuan()->isVisible());
    // Compares with some other level: 1 in general, or 2 when level 1 itself is the highest.
    EXPECT_FALSE(button(level == 1 ? 2 : 1)->getLightQuan()->isVisible());
    // A pad above the view height is scrolled down to the view's top edge, and a lower one leaves
    // the map at its bottom. A pad 300 above that height gives -300, one 100 below it gives 0, as
    // the offset is never positive.
    EXPECT_FLOAT_EQ(offsetY(), std::min(0.0f, MapDelegate::kLevelViewHeight - pad.y));
    if (pad.y > MapDelegate::kLevelViewHeight) {
        EXPECT_FLOAT_EQ(content()->convertToWorldSpace(pad).y, MapDelegate::kLevelViewHeight);
    }
}

INSTANTIATE_TEST_SUITE_P(Levels, MapOpensAtTheHighestLevel,
                         ::testing::Values(OpenCase{"level1", 1}, OpenCase{"level37", 37}, OpenCase{"level120", 120}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MapTest, ButtonsShowLockStarsAndBossPictures) {
    start();
    toTitle();
    DataHandle* data = DataHandle::getInstance();
    int boss = 0;
    // Takes the first boss level from the catalogue, so the test does not depend on a fixed level
    // number.
    for (int level = 2; level <= DataHandle::kLevelCount && !boss; ++level)
        if (data->getLevelInfo(level).bossType != 0) boss = level;
    ASSERT_NE(boss, 0) << "the catalogue has a boss level";
    // Unlocking stops at the boss, which leaves boss + 1 as the locked example. This and the stars
    // are set before the map opens, so its buttons are built from them.
    for (int level = 2; level <= boss; ++level) data->unlock(level);
    data->setLevelResult(1, 2);
    play("tap touchPlayBtn\nuntil scene GameLevelLayer");
    EXPECT_TRUE(shows(button(1)->getLevelSp(), LevelHitNode::kNormalPicture));
    EXPECT_TRUE(shows(button(boss)->getLevelSp(), LevelHitNode::kBossNormalPicture));
    EXPECT_TRUE(shows(button(boss + 1)->getLevelSp(), LevelHitNode::kLockedPicture));
    int starsShown = 0;
    // Each visible child whose member name starts with "star" adds one, so hidden stars are not
    // counted.
    for (const auto& child : button(1)->children())
        starsShown += child->isVisible() && child->memberName().starts_with("star");
    EXPECT_EQ(starsShown, 2);
}

// dx and dy are the distance from the pad's centre to where the finger lifts.
struct TouchCase {
    const char* name;
    float dx, dy, seconds;  // 0 seconds: a tap
    bool opens;
};

// A slow drag moves a little in each event but far in total: it scrolls and opens nothing.
const TouchCase kTouchCases[] = {
    {"quick_tap", 0, 0, 0, true},
    {"small_wobble", 6, 0, 0.3f, true},
    {"slow_drag_up", 0, 40, 2.0f, false},
    {"slow_drag_sideways", 30, 0, 1.5f, false},
    {"quick_drag", 0, 120, 0.1f, false},
};

class TouchRuleTest : public MapTest, public ::testing::WithParamInterface<TouchCase> {};

// Only the total movement decides: 6 units still count as a tap, while 30 sideways do not, even at
// 20 units a second.
TEST_P(TouchRuleTest, OpensTheStartDialogOnlyForATap) {
    const TouchCase& c = GetParam();
    toMapWithMaxLevel(1);
    const engine::Vec2 at = padCentre(1);
    char step[128];
    if (c.seconds == 0) {
        std::snprintf(step, sizeof step, "tap %g %g", at.x, at.y);
    } else {
        // The drag step takes the start point, the end point and the duration in seconds.
        std::snprintf(step, sizeof step, "drag %g %g %g %g %g", at.x, at.y, at.x + c.dx, at.y + c.dy, c.seconds);
    }
    // The wait is the same for each case, so an empty dialog list means that nothing opened, not
    // that it was read too early.
    play(std::string(step) + "\nwait 0.5");
    EXPECT_EQ(dialogs(), c.opens ? "NewLevelNode" : "");
    EXPECT_TRUE(shows(button(1)->getLevelSp(), LevelHitNode::kNormalPicture)) << "the pressed look ends with the touch";
}

INSTANTIATE_TEST_SUITE_P(Touches, TouchRuleTest, ::testing::ValuesIn(kTouchCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MapTest, LockedAndScrolledAwayButtonsIgnoreTaps) {
    toMapWithMaxLevel(37);
    // With 37 as the highest level, 38 is the first locked one.
    play("tap level38\nwait 0.5");
    EXPECT_EQ(dialogs(), "") << "a locked level";
    // Makes sure the button really is out of view; otherwise the next tap would test something
    // else.
    ASSERT_LT(padCentre(1).y, 0) << "level 1 is below the view";
    play("tap level1\nwait 0.5");
    EXPECT_EQ(dialogs(), "") << "a button out of view";
    // Shows that taps do work in this state, which gives the two empty results above their
    // meaning.
    play("tap level37\nuntil dialog NewLevelNode");
    EXPECT_EQ(startDialogLevel(), 37);
}

TEST_F(MapTest, DraggingScrollsTheMapButNeverBelowItsBottom) {
    toMapWithMaxLevel(37);
    const float start = offsetY();
    // World y grows upward, so a finger going from 900 to 500 moves down and takes the map with
    // it; the offset becomes more negative.
    play("drag 400 900 400 500 0.5\nwait 1");
    EXPECT_LT(offsetY(), start) << "dragging down shows the map higher up";
    // Two fast drags of 1000 each try to pull the map past its bottom, and the waits let the
    // movement after release settle.
    play("drag 400 200 400 1200 0.3\nwait 2\ndrag 400 200 400 1200 0.3\nwait 2");
    EXPECT_LE(offsetY(), 0.0f);
    // The cast cuts toward zero, so -1.9 becomes -1 and passes while -2 fails. The map may
    // therefore rest slightly short of 0, but not above it.
    EXPECT_GE(static_cast<int>(offsetY()), 0 - 1) << "stopped at the map's bottom";
}

// With full lives the display shows no plus sign and a zero countdown, and its button does
// nothing. With three lives all of that turns round.
TEST_F(MapTest, LivesButtonAndCountdown) {
    toMapWithMaxLevel(1);
    // Gives the display time to take up the current lives before it is read; the same holds after
    // setEconomy below.
    play("wait 0.2");
    auto* plus = dynamic_cast<engine::Sprite*>(member(map(), "n_LifeAddBtnSp"));
    auto* time = dynamic_cast<engine::Label*>(member(map(), "n_LifeTimeLa"));
    ASSERT_TRUE(plus && time);
    EXPECT_FALSE(plus->isVisible());
    EXPECT_EQ(time->string(), "00:00");
    play("tap touchAddLifeBtn\nwait 0.5");
    EXPECT_EQ(dialogs(), "") << "five lives: nothing opens";
    setEconomy(3, 800);
    play("wait 0.2");
    EXPECT_TRUE(plus->isVisible());
    EXPECT_NE(time->string(), "00:00");
    play("tap touchAddLifeBtn\nuntil dialog BuyLifeNode");
}

TEST_F(MapTest, BackKeyClosesDialogsInOrderThenLeaves) {
    toMapWithMaxLevel(1);
    setEconomy(3, 800);
    play("tap touchAddCoinBtn\nuntil dialog BuyGemNode\nuntil rest");
    // The start dialog is opened by a direct call while the coin dialog is already up, so that two
    // dialogs are open together.
    map()->addStartLevelNode(1);
    play("until rest");
    EXPECT_EQ(dialogs(), "BuyGemNode NewLevelNode");
    play("back\nuntil rest");
    EXPECT_EQ(dialogs(), "BuyGemNode") << "the start dialog closes first";
    play("back\nuntil rest");
    EXPECT_EQ(dialogs(), "");
    EXPECT_EQ(scene(), "GameLevelLayer");
    // With no dialog left, the same key leaves the map for the title scene.
    play("back\nuntil scene GameMainLayer");
}

// The player's picture, as the platform side leaves it in the writable folder.
class AvatarPictureTest : public MapTest {
protected:
    // A copy of a game picture of known size under `name` in the writable folder.
    void writePicture(const std::string& name, const char* from) {
        // Overwriting is allowed, so a picture of the same name already in the folder does not
        // make the copy throw.
        std::filesystem::copy_file(std::string(FRUIT_RESOURCES_DIR) + "/" + from, m_folder / name,
                                   std::filesystem::copy_options::overwrite_existing);
    }
    // Sets only the stored sign-in data. A map that is already open learns of it through a reply
    // or setUserPic.
    static void signIn(const std::string& picture) {
        FaceBookUtil* social = FaceBookUtil::getInstance();
        social->setIsFbLogin(true);
        social->setMyUserInfo(UserInfo::create("1001", "Demo", picture));
    }
    static engine::Sprite* picture() {
        // Looked up anew on each call, so a picture sprite that was replaced in the meantime is
        // still found. It is null if the tagged node is missing or not a sprite.
        return dynamic_cast<engine::Sprite*>(content()->getRole()->descendantByTag(MapDelegate::kAvatarPictureTag));
    }
};

TEST_F(AvatarPictureTest, SignedInPlayerPictureFitsTheFrame) {
    start();
    toTitle();
    writePicture("me.png", "ui/map/light_ring.png");  // 160 x 80
    signIn("me.png");
    play("tap touchPlayBtn\nuntil scene GameLevelLayer");
    EXPECT_TRUE(shows(picture(), "me.png"));
    // One factor for both axes keeps the proportions, and the longer side is fitted to 110: 160 x
    // 80 becomes 110 x 55.
    EXPECT_FLOAT_EQ(picture()->scaleX(), 110.0f / 160);
    EXPECT_FLOAT_EQ(picture()->scaleY(), 110.0f / 160);
}

TEST_F(AvatarPictureTest, PictureComesWithALateSignIn) {
    toMapWithMaxLevel(1);
    // Without a sign-in the map opens with the default picture.
    EXPECT_TRUE(shows(picture(), "ui/map/avatar.png"));
    writePicture("late.png", "ui/map/avatar_frame.png");  // 140 x 170
    signIn("late.png");
    // The platform's reply for this map's group is what makes the open map change the picture.
    ScriptedGame::deliver("{\"to_group\":\"" + map()->getGroupName() +
                                     "\",\"calling_method_name\":\"FbUserCallBack\",\"calling_method_params\":"
                                     "{\"callBack\":{\"mUserId\":\"1001\",\"mUser\":\"Demo\",\"path\":\"late.png\"}}}");
    play("wait 0.1");
    EXPECT_TRUE(shows(picture(), "late.png"));
    // This picture is taller than wide, so the height sets the factor: 170 becomes 110 and 140
    // about 90.6.
    EXPECT_FLOAT_EQ(picture()->scaleX(), 110.0f / 170);
}

TEST_F(AvatarPictureTest, MissingOrOutsidePicturesKeepTheDefault) {
    start();
    toTitle();
    std::filesystem::create_directories(m_folder / "inner");
    writePicture("outside.png", "ui/map/light_ring.png");
    // The writable folder moves one level down after the copy. The picture therefore exists at the
    // path "../outside.png", and it is refused for lying outside the folder, not for being
    // missing.
    engine::FileUtils::instance().setWritablePath(m_folder / "inner");
    signIn("../outside.png");
    play("tap touchPlayBtn\nuntil scene GameLevelLayer");
    EXPECT_TRUE(shows(picture(), "ui/map/avatar.png"));
    signIn("none.png");
    // Runs the picture update again on the open map, this time with a name for which there is no
    // file.
    map()->setUserPic();
    EXPECT_TRUE(shows(picture(), "ui/map/avatar.png"));
}

}  // namespace
}  // namespace maptest
