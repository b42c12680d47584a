#pragma once

#include <string_view>

// The game's audio: one looping background tune, the effects named by what triggers them,
// and the two switches (effects on, music on) kept in the user store under "SoundOn" and
// "BgmOn". All sound of the game goes through here so the switches apply everywhere.
// One instance per process, created on first use. Engine thread only.
class MusicHandle final {
public:
    static constexpr std::string_view kBackgroundMusic = "sound/fc_play_bg.mp3";
    static constexpr std::string_view kTouchBtnEffect = "sound/fc_back.mp3";
    static constexpr std::string_view kSucceedEffect = "sound/fc_game_win.mp3";
    static constexpr std::string_view kFailedEffect = "sound/fc_game_fail.mp3";
    static constexpr std::string_view kLightEffect = "sound/fc_coin.mp3";
    static constexpr std::string_view kRemoveEffect = "sound/fc_clean.mp3";
    static constexpr std::string_view kUnlockEffect = "sound/fc_unlock.mp3";
    static constexpr std::string_view kTanBoxEffect = "sound/fc_boundary_blockroad.mp3";
    static constexpr std::string_view kGetStarEffect = "sound/fc_get_star.mp3";
    static constexpr std::string_view kHitBossEffect = "sound/fc_boss.mp3";
    static constexpr std::string_view kEggEffect = "sound/fc_egg.mp3";

    [[nodiscard]] static MusicHandle* getInstance();
    static void clean();

    MusicHandle(const MusicHandle&) = delete;
    MusicHandle& operator=(const MusicHandle&) = delete;

    // Reads the switches; both default to on.
    void init();
    [[nodiscard]] virtual bool getSoundOn() const { return m_soundOn; }
    [[nodiscard]] virtual bool getBgmOn() const { return m_bgmOn; }

    // Preloads the tune and every effect, once per process.
    static void preLoadMusic();
    // Starts the tune, looping, when music is on and no tune is playing (it never restarts).
    static void playBackgroundMusic();
    // Hands the effect to the audio player when sound is on.
    static void playEffect(std::string_view file, bool loop, float pitch, float pan, float gain);
    // Flip a switch and store it. Effects already playing go on; music off stops the tune.
    static void switchSoundOn();
    static void switchBgmOn();

    static void playTouchBtnEffect();
    static void playSucceedEffect();
    static void playFailedEffect();
    static void playLightEffect();
    static void playRemoveEffect();
    static void playUnlockEffect();
    static void playTanBoxEffect();
    static void playGetStarEffect();
    static void playHitBossEffect();
    static void playEggEffect();

private:
    MusicHandle() = default;
    ~MusicHandle() = default;

    static void playNamedEffect(std::string_view file);

    bool m_preloaded = false;
    bool m_soundOn = true;
    bool m_bgmOn = true;

    static MusicHandle* s_instance;
};
