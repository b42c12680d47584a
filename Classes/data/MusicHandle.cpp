/*
 * Puts two saved switches in front of the audio engine and hands on the calls they let through.
 * The static methods reach one instance through getInstance, which builds it and reads the
 * switches on first use, so callers need no setup step. A flip changes the flag in memory and
 * writes it to the store at once, which keeps the two in step. The named effects run through
 * playNamedEffect into playEffect, where the sound switch is tested.
 */
#include "data/MusicHandle.h"

#include <array>

#include "data/GameStore.h"
#include "engine/AudioEngine.h"
#include "engine/UserDefault.h"

MusicHandle* MusicHandle::s_instance = nullptr;

namespace {

constexpr const char* kSoundOnKey = "SoundOn";
constexpr const char* kBgmOnKey = "BgmOn";

// Preloaded after the tune, in this order.
constexpr std::array<std::string_view, 10> kPreloadedEffects = {
    MusicHandle::kTouchBtnEffect, MusicHandle::kSucceedEffect, MusicHandle::kFailedEffect,
    MusicHandle::kLightEffect,    MusicHandle::kRemoveEffect,  MusicHandle::kUnlockEffect,
    MusicHandle::kTanBoxEffect,   MusicHandle::kGetStarEffect, MusicHandle::kHitBossEffect,
    MusicHandle::kEggEffect,
};

constexpr float kPitch = 1.0f;
constexpr float kPan = 0.0f;
constexpr float kGain = 1.0f;

engine::AudioEngine& audio() { return engine::AudioEngine::instance(); }

}  // namespace

MusicHandle* MusicHandle::getInstance() {
    if (!s_instance) {
        s_instance = new MusicHandle();
        s_instance->init();
    }
    return s_instance;
}

// Deleting null does nothing, so this may run before the first use or twice in a row. With the
// pointer cleared, the next getInstance builds a new instance that reads the switches from the
// store again and has nothing marked as preloaded.
void MusicHandle::clean() {
    delete s_instance;
    s_instance = nullptr;
}

void MusicHandle::init() {
    m_preloaded = false;
    m_soundOn = gameStore().getBool(kSoundOnKey, true);
    m_bgmOn = gameStore().getBool(kBgmOnKey, true);
}

void MusicHandle::preLoadMusic() {
    MusicHandle* self = getInstance();
    // The switches are not asked here: sounds are loaded even while muted, so switching them on
    // later finds them preloaded.
    if (self->m_preloaded) return;
    self->m_preloaded = true;
    audio().preloadMusic(kBackgroundMusic);
    for (const std::string_view effect : kPreloadedEffects) audio().preloadEffect(effect);
}

void MusicHandle::playBackgroundMusic() {
    if (!getInstance()->m_bgmOn || audio().isMusicPlaying()) return;
    audio().playMusic(kBackgroundMusic, true);
}

void MusicHandle::playEffect(std::string_view file, bool loop, float pitch, float pan, float gain) {
    if (!getInstance()->m_soundOn) return;
    audio().playEffect(file, loop, pitch, pan, gain);
}

void MusicHandle::switchSoundOn() {
    MusicHandle* self = getInstance();
    self->m_soundOn = !self->m_soundOn;
    gameStore().setBool(kSoundOnKey, self->m_soundOn);
}

void MusicHandle::switchBgmOn() {
    MusicHandle* self = getInstance();
    self->m_bgmOn = !self->m_bgmOn;
    gameStore().setBool(kBgmOnKey, self->m_bgmOn);
    // The flag has to be flipped before this point, because playBackgroundMusic tests m_bgmOn
    // itself and would return without starting the tune.
    if (self->m_bgmOn) {
        playBackgroundMusic();
    } else {
        audio().stopMusic();
    }
}

void MusicHandle::playNamedEffect(std::string_view file) { playEffect(file, false, kPitch, kPan, kGain); }

void MusicHandle::playTouchBtnEffect() { playNamedEffect(kTouchBtnEffect); }
void MusicHandle::playSucceedEffect() { playNamedEffect(kSucceedEffect); }
void MusicHandle::playFailedEffect() { playNamedEffect(kFailedEffect); }
void MusicHandle::playLightEffect() { playNamedEffect(kLightEffect); }
void MusicHandle::playRemoveEffect() { playNamedEffect(kRemoveEffect); }
void MusicHandle::playUnlockEffect() { playNamedEffect(kUnlockEffect); }
void MusicHandle::playTanBoxEffect() { playNamedEffect(kTanBoxEffect); }
void MusicHandle::playGetStarEffect() { playNamedEffect(kGetStarEffect); }
void MusicHandle::playHitBossEffect() { playNamedEffect(kHitBossEffect); }
void MusicHandle::playEggEffect() { playNamedEffect(kEggEffect); }
