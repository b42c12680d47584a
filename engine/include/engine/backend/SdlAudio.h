#pragma once

#include <memory>
#include <string>

#include "engine/AudioEngine.h"

namespace engine {

// Plays music and effects through SDL_mixer (WAV, OGG, MP3). SDL stays inside SdlAudio.cpp;
// this header only names the class. One instance at a time: it owns the audio device.
class SdlAudio : public AudioBackend {
public:
    // Opens the audio device. When no device opens (no sound hardware, no server), SDL's
    // dummy driver is used instead: sounds "play" silently with their real timing, so the
    // game behaves the same. Null only when even that fails, or another SdlAudio is open;
    // logged either way.
    static std::unique_ptr<SdlAudio> open();
    ~SdlAudio() override;
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    // The SDL audio driver in use ("alsa", "pulseaudio", "dummy", "disk", ...).
    [[nodiscard]] std::string driverName() const;

    void preloadMusic(const std::string& path) override;
    void playMusic(const std::string& path, bool loop) override;
    void stopMusic() override;
    void pauseMusic() override;
    void resumeMusic() override;
    [[nodiscard]] bool isMusicPlaying() const override;
    void preloadEffect(const std::string& path) override;
    // pan -1 (left) .. 1 (right), gain 0 .. 1. SDL_mixer cannot shift pitch without a
    // resampler of our own, so pitch is accepted and ignored.
    int playEffect(const std::string& path, bool loop, float pitch, float pan, float gain) override;
    void stopEffect(int id) override;
    void stopAllEffects() override;
    // Whether the effect with this id (from playEffect) is still sounding.
    [[nodiscard]] bool isEffectPlaying(int id) const;

private:
    struct Impl;
    explicit SdlAudio(std::unique_ptr<Impl> impl);

    std::unique_ptr<Impl> m_impl;
};

}  // namespace engine
