// The title screen's buttons and back key, and the play scene's settings dialog.
#include "ShellTestSupport.h"
#include "data/MusicHandle.h"
#include "dialog/SettingNode.h"
#include "engine/ParticleSystem.h"
#include "engine/RecordingAudio.h"
#include "scene/GameMainScene.h"
#include "scene/GamePlayScene.h"

namespace shelltest {
namespace {

// Matches on the start of each recorded call, so a playMusic call counts whatever follows the
// name. The record keeps growing, so a test that asks about one step only has to clear it just
// before that step.
bool playedMusic(const engine::RecordingAudio& audio) {
    for (const std::string& call : audio.calls()) {
        if (call.starts_with("playMusic")) return true;
    }
    return false;
}

TEST_F(ShellTest, TitleStartsTheMusicAndAsksForTheBanner) {
    start();
    toTitle();
    EXPECT_TRUE(playedMusic(*game().audio()));
    EXPECT_EQ(sentCount("\"showAdmobB\""), 1);
    EXPECT_FALSE(layer<GameMainLayer>()->getMusicOffSp()->isVisible());
    EXPECT_FALSE(layer<GameMainLayer>()->getSoundOffSp()->isVisible());
    // The cast also gives null for a node that is no particle system, so the assert below stops
    // the test before a wrong node is used.
    auto* sparkles = dynamic_cast<engine::ParticleSystem*>(layer<GameMainLayer>()->descendantByTag(777));
    ASSERT_NE(sparkles, nullptr);
    EXPECT_FALSE(sparkles->isBlendAdditive()) << "the file's additive particles are drawn normally";
}

TEST_F(ShellTest, TheMapKeepsTheTitlesMusicPlayingWithoutStartingItAgain) {
    start();
    toTitle();
    // The title has already recorded its own playMusic by now. Without this clear the check after
    // the tap would find that call and fail. isMusicPlaying then tells music that was left running
    // from music that was stopped.
    game().audio()->clear();
    play("tap touchPlayBtn\nuntil scene GameLevelLayer\nwait 0.5");
    EXPECT_FALSE(playedMusic(*game().audio()));
    EXPECT_TRUE(game().audio()->isMusicPlaying());
}

TEST_F(ShellTest, TitleWithMusicOffAtStartPlaysNoMusicAndShowsTheMark) {
    start();
    // Here the call turns the music off, as the visible mark at the end confirms. It has to come
    // before toTitle, because the title decides on its music when it opens.
    MusicHandle::switchBgmOn();
    game().audio()->clear();
    toTitle();
    EXPECT_FALSE(playedMusic(*game().audio()));
    EXPECT_TRUE(layer<GameMainLayer>()->getMusicOffSp()->isVisible());
}

TEST_F(ShellTest, TitleSwitchesAreStoredAndMarked) {
    start();
    toTitle();
    play("tap touchMusicBtn\ntap touchSoundBtn");
    // The state is read once, after both taps. The store holds the switches as text, so they are
    // compared with the string "false" and not with a JSON boolean.
    const rapidjson::Document s = state();
    EXPECT_STREQ(s["store"]["keys"]["BgmOn"].GetString(), "false");
    EXPECT_STREQ(s["store"]["keys"]["SoundOn"].GetString(), "false");
    EXPECT_TRUE(layer<GameMainLayer>()->getMusicOffSp()->isVisible());
    EXPECT_TRUE(layer<GameMainLayer>()->getSoundOffSp()->isVisible());
    play("tap touchMusicBtn");
    EXPECT_FALSE(layer<GameMainLayer>()->getMusicOffSp()->isVisible());
}

TEST_F(ShellTest, TitleButtonsSendTheirEvents) {
    start();
    toTitle();
    // The names of the events differ from those of the buttons: touchRateBtn sends "Rating" and
    // touchFaceBookBtn sends "GoogleJia". The scene check at the end shows that none of the three
    // taps leaves the title.
    play("tap touchMoreBtn\ntap touchRateBtn\ntap touchFaceBookBtn");
    EXPECT_EQ(sentCount("\"More\""), 1);
    EXPECT_EQ(sentCount("\"Rating\""), 1);
    EXPECT_EQ(sentCount("\"GoogleJia\""), 1);
    EXPECT_EQ(scene(), "GameMainLayer");
}

TEST_F(ShellTest, TitleBackKeySendsOneShowExitPerRelease) {
    start();
    toTitle();
    play("back\nback\nback");
    EXPECT_EQ(sentCount("\"showExit\""), 3);
    EXPECT_EQ(scene(), "GameMainLayer");
}

// Starts each test in level 1's play scene instead of on the title. The lesson has to be marked as
// done first, since the back key opens no dialog while a lesson runs.
class SettingsTest : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        start(1);
        DataHandle::getInstance()->setNewComerHelp();  // level 1's tutorial done: no veil over the dialog
        play("wait 1");
    }
};

TEST_F(SettingsTest, OpenedTwiceAndClosed) {
    play("back\nuntil dialog SettingNode\nuntil rest");
    EXPECT_EQ(sentCount("\"showAdmobB\""), 1);
    EXPECT_EQ(sentCount("\"showAdmobI\""), 1);
    const std::vector<std::string>& sent = game().sent();
    // size() is unsigned, so size() - 2 below would wrap round to a huge index if fewer than two
    // messages had been sent.
    ASSERT_GE(sent.size(), 2u);
    EXPECT_NE(sent[sent.size() - 2].find("showAdmobB"), std::string::npos) << "the banner, then the interstitial";
    EXPECT_TRUE(layer<GamePlayLayer>()->isSettingShowing());

    play("back\nuntil rest");
    EXPECT_EQ(dialogs(), "");
    // The search text has no closing quote, so it counts showAdmobB and showAdmobI together: one
    // of each from the opening makes 2, and closing must not raise it.
    EXPECT_EQ(sentCount("\"showAdmob"), 2) << "closing asks for nothing";

    play("back\nuntil dialog SettingNode\nuntil rest\ntap touchResumeBtn\nuntil rest");
    EXPECT_EQ(dialogs(), "");
    EXPECT_EQ(scene(), "GamePlayLayer");
}

TEST_F(SettingsTest, SwitchesShowTheirMarksAndTheTitleFollows) {
    MusicHandle::switchBgmOn();  // off before the dialog opens
    play("back\nuntil rest");
    SettingNode* settings = layer<GamePlayLayer>()->getSettingNode();
    EXPECT_TRUE(settings->getMusicOffSp()->isVisible());
    play("tap touchMusicBtn\ntap touchSoundBtn");
    EXPECT_FALSE(settings->getMusicOffSp()->isVisible());
    EXPECT_TRUE(settings->getSoundOffSp()->isVisible());
    // Goes back through the map to a newly opened title, which must show the switches as the
    // dialog left them: music on again, sound off.
    play("tap touchQuitBtn\nuntil scene GameLevelLayer\ntap touchBackBtn\nuntil scene GameMainLayer");
    EXPECT_FALSE(layer<GameMainLayer>()->getMusicOffSp()->isVisible());
    EXPECT_TRUE(layer<GameMainLayer>()->getSoundOffSp()->isVisible());
}

TEST_F(SettingsTest, QuitWithOneLifeLeftLeavesNone) {
    // The first number is the lives. Quitting costs one, so 1 becomes 0.
    setEconomy(1, 800);
    play("back\nuntil rest\ntap touchQuitBtn\nuntil scene GameLevelLayer");
    EXPECT_EQ(lives(), 0);
}

TEST_F(SettingsTest, QuitAndResumePressedTogetherCloseOnce) {
    // The script ends at the tap with no wait, so the dialog is still closing when disappear is
    // called below.
    play("back\nuntil rest\ntap touchQuitBtn");
    // The dialog is closing: its buttons are hidden from the finger only when it has closed,
    // but a second close is dropped and no second life is spent.
    SettingNode* settings = layer<GamePlayLayer>()->getSettingNode();
    EXPECT_FALSE(settings->disappear({}));
    play("until scene GameLevelLayer");
    // One life spent leaves 4; a second close that got through would leave 3.
    EXPECT_EQ(lives(), 4);
}

}  // namespace
}  // namespace shelltest
