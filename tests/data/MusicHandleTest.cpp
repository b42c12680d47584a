/*
 * Checks which audio calls MusicHandle makes and when it stays silent. A recording backend takes
 * the place of real sound and logs each call as a line of text, which the tests compare with
 * expected lines. Two switches, one for effects and one for the background tune, decide whether a
 * call gets through, and both are saved in the store. Effects are dropped while their switch is
 * off, whereas turning the tune's switch stops or starts it at once.
 */
#include <gtest/gtest.h>

#include <memory>

#include "DataTestSupport.h"
#include "engine/AudioEngine.h"
#include "engine/RecordingAudio.h"

namespace {

namespace fs = std::filesystem;

class Music : public datatest::DataFixture {
protected:
    // The raw pointer is taken before the recorder is moved away, because the engine owns it from
    // then on and the tests still need to read its log.
    void SetUp() override {
        DataFixture::SetUp();
        engine::FileUtils::instance().setResourceRoot(m_sounds);
        auto recorder = std::make_unique<engine::RecordingAudio>();
        m_audio = recorder.get();
        engine::AudioEngine::instance().setBackend(std::move(recorder));
    }
    void TearDown() override {
        // Takes the recorder out of the engine before the base fixture is torn down. m_audio must
        // not be used after this.
        engine::AudioEngine::instance().setBackend(nullptr);
        DataFixture::TearDown();
    }

    // The log holds resolved paths, so expected lines need the sound folder in front of the short
    // file name.
    std::string path(std::string_view file) { return (m_sounds / file).string(); }
    // Spells out the settings of a plain effect: no loop, normal pitch, centred and full gain. A
    // changed default in any play method would break the comparison.
    std::string effect(std::string_view file) {
        return "playEffect " + path(file) + " loop=0 pitch=1 pan=0 gain=1";
    }
    std::string music() { return "playMusic " + path(MusicHandle::kBackgroundMusic) + " loop=1"; }
    // Reads and empties the log together, so that a check sees just the calls made since the
    // previous one.
    std::vector<std::string> takeCalls() {
        auto calls = m_audio->calls();
        m_audio->clear();
        return calls;
    }

    const fs::path m_sounds = fs::path(FRUIT_FIXTURES_DIR) / "data" / "audio";
    engine::RecordingAudio* m_audio = nullptr;
};

TEST_F(Music, PreloadsTheTuneThenTheEffectsInOrderOnce) {
    MusicHandle::preLoadMusic();
    const std::vector<std::string> expected = {
        "preloadMusic " + path("sound/fc_play_bg.mp3"),
        "preloadEffect " + path("sound/fc_back.mp3"),
        "preloadEffect " + path("sound/fc_game_win.mp3"),
        "preloadEffect " + path("sound/fc_game_fail.mp3"),
        "preloadEffect " + path("sound/fc_coin.mp3"),
        "preloadEffect " + path("sound/fc_clean.mp3"),
        "preloadEffect " + path("sound/fc_unlock.mp3"),
        "preloadEffect " + path("sound/fc_boundary_blockroad.mp3"),
        "preloadEffect " + path("sound/fc_get_star.mp3"),
        "preloadEffect " + path("sound/fc_boss.mp3"),
        "preloadEffect " + path("sound/fc_egg.mp3"),
    };
    EXPECT_EQ(takeCalls(), expected);
    // The second call must log nothing, so a scene may ask for preloading again without loading
    // the sounds twice.
    MusicHandle::preLoadMusic();
    EXPECT_TRUE(takeCalls().empty());
}

// The play methods are static, so a plain function pointer is enough and the table can pair each
// with its sound.
struct EffectRow {
    void (*play)();
    const char* file;
};

const EffectRow kEffects[] = {
    {&MusicHandle::playTouchBtnEffect, "sound/fc_back.mp3"},
    {&MusicHandle::playSucceedEffect, "sound/fc_game_win.mp3"},
    {&MusicHandle::playFailedEffect, "sound/fc_game_fail.mp3"},
    {&MusicHandle::playLightEffect, "sound/fc_coin.mp3"},
    {&MusicHandle::playRemoveEffect, "sound/fc_clean.mp3"},
    {&MusicHandle::playUnlockEffect, "sound/fc_unlock.mp3"},
    {&MusicHandle::playTanBoxEffect, "sound/fc_boundary_blockroad.mp3"},
    {&MusicHandle::playGetStarEffect, "sound/fc_get_star.mp3"},
    {&MusicHandle::playHitBossEffect, "sound/fc_boss.mp3"},
    {&MusicHandle::playEggEffect, "sound/fc_egg.mp3"},
};

TEST_F(Music, EffectsPlayOnlyWhileSoundIsOn) {
    for (const auto& row : kEffects) {
        row.play();
        EXPECT_EQ(takeCalls(), std::vector<std::string>{effect(row.file)}) << row.file;
    }
    // The call toggles the setting, despite its name: the first one turns sound off and the second
    // turns it back on.
    MusicHandle::switchSoundOn();
    EXPECT_FALSE(MusicHandle::getInstance()->getSoundOn());
    // The default passed in is the opposite of the expected value, so the check fails if the key
    // was not written at all.
    EXPECT_FALSE(store().getBool("SoundOn", true));
    for (const auto& row : kEffects) row.play();
    // The general method is tried too, with looping on, to show that the switch also holds for
    // calls that don't go through the named effects.
    MusicHandle::playEffect("sound/fc_back.mp3", true, 1.0f, 0.0f, 1.0f);
    EXPECT_TRUE(takeCalls().empty());

    MusicHandle::switchSoundOn();  // nothing is replayed
    EXPECT_TRUE(takeCalls().empty());
    EXPECT_TRUE(store().getBool("SoundOn", false));
    MusicHandle::playEggEffect();
    EXPECT_EQ(takeCalls().size(), 1u);
}

TEST_F(Music, TheTuneStartsOnceAndFollowsItsSwitch) {
    MusicHandle::playBackgroundMusic();
    MusicHandle::playBackgroundMusic();  // already playing: not restarted
    EXPECT_EQ(takeCalls(), std::vector<std::string>{music()});

    MusicHandle::switchBgmOn();
    // Switching off stops the tune right away, and a later request to play it is ignored without
    // leaving a trace in the log.
    EXPECT_EQ(takeCalls(), std::vector<std::string>{"stopMusic"});
    EXPECT_FALSE(store().getBool("BgmOn", true));
    MusicHandle::playBackgroundMusic();
    EXPECT_TRUE(takeCalls().empty());

    MusicHandle::switchBgmOn();  // from the beginning, at once
    EXPECT_EQ(takeCalls(), std::vector<std::string>{music()});
    EXPECT_TRUE(store().getBool("BgmOn", false));
}

TEST_F(Music, SwitchesSurviveARestart) {
    EXPECT_TRUE(MusicHandle::getInstance()->getSoundOn());  // fresh install: both on
    EXPECT_TRUE(MusicHandle::getInstance()->getBgmOn());
    MusicHandle::switchBgmOn();
    MusicHandle::switchSoundOn();
    restart();
    // Throws away whatever the restart itself logged, so that the checks below see just the calls
    // made by the new instance.
    takeCalls();

    EXPECT_FALSE(MusicHandle::getInstance()->getBgmOn());
    EXPECT_FALSE(MusicHandle::getInstance()->getSoundOn());
    MusicHandle::playBackgroundMusic();  // the title scene stays silent
    MusicHandle::playTouchBtnEffect();
    EXPECT_TRUE(takeCalls().empty());
    // Turning the tune on after a silent start must begin playing it without a separate request.
    MusicHandle::switchBgmOn();
    EXPECT_EQ(takeCalls(), std::vector<std::string>{music()});
}

}  // namespace
