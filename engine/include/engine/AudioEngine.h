#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace engine {

// What plays the sound: SDL_mixer in the desktop program, a recorder in tests.
// Paths are full paths (the facade resolves names through FileUtils); a backend that reads the
// file reads it through FileUtils too, so it comes from the asset source.
class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    virtual void preloadMusic(const std::string& path) = 0;
    virtual void playMusic(const std::string& path, bool loop) = 0;
    virtual void stopMusic() = 0;
    virtual void pauseMusic() = 0;
    virtual void resumeMusic() = 0;
    [[nodiscard]] virtual bool isMusicPlaying() const = 0;
    virtual void preloadEffect(const std::string& path) = 0;
    // Returns an id for stopEffect, or -1 when the effect could not play.
    virtual int playEffect(const std::string& path, bool loop, float pitch, float pan, float gain) = 0;
    virtual void stopEffect(int id) = 0;
    virtual void stopAllEffects() = 0;
};

// The audio facade: one music track and any number of effects. Names are looked up through
// FileUtils; a missing file logs one line and plays nothing. Without a backend every call is
// silently a no-op.
class AudioEngine {
public:
    static AudioEngine& instance();

    void setBackend(std::unique_ptr<AudioBackend> backend);
    [[nodiscard]] AudioBackend* backend() const { return m_backend.get(); }

    void preloadMusic(std::string_view name);
    void playMusic(std::string_view name, bool loop = true);
    void stopMusic();
    void pauseMusic();
    void resumeMusic();
    [[nodiscard]] bool isMusicPlaying() const;

    void preloadEffect(std::string_view name);
    int playEffect(std::string_view name, bool loop = false, float pitch = 1.0f, float pan = 0.0f,
                   float gain = 1.0f);
    void stopEffect(int id);
    void stopAllEffects();

private:
    [[nodiscard]] std::string resolve(std::string_view name) const;

    std::unique_ptr<AudioBackend> m_backend;
};

}  // namespace engine
