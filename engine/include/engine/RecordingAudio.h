#pragma once

#include <cstddef>
#include <deque>
#include <string>
#include <vector>

#include "engine/AudioEngine.h"

namespace engine {

// An audio backend that plays nothing and writes down every call as one readable line, for
// tests and headless runs: "playMusic /full/path.mp3 loop=1", "playEffect /x.mp3 loop=0
// pitch=1 pan=0 gain=1", "stopEffect 3", "stopMusic", ... Effect ids count up from 1. Only
// the most recent kRecentCalls lines are kept, so a long headless run does not grow.
class RecordingAudio : public AudioBackend {
public:
    static constexpr std::size_t kRecentCalls = 512;

    void preloadMusic(const std::string& path) override;
    void playMusic(const std::string& path, bool loop) override;
    void stopMusic() override;
    void pauseMusic() override;
    void resumeMusic() override;
    [[nodiscard]] bool isMusicPlaying() const override;
    void preloadEffect(const std::string& path) override;
    int playEffect(const std::string& path, bool loop, float pitch, float pan, float gain) override;
    void stopEffect(int id) override;
    void stopAllEffects() override;

    // The recent calls (at most kRecentCalls), oldest first.
    [[nodiscard]] std::vector<std::string> calls() const { return {m_calls.begin(), m_calls.end()}; }
    void clear() { m_calls.clear(); }

private:
    void record(std::string line);

    std::deque<std::string> m_calls;
    bool m_hasMusic = false;
    bool m_musicPaused = false;
    int m_nextEffectId = 1;
};

}  // namespace engine
