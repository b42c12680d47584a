#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "driver/SentMessages.h"
#include "engine/Backend.h"
#include "scene/AppDelegate.h"

namespace engine {
class RecordingAudio;
}

// The whole game, started as the player starts it (the loading scene) or at a level's play
// scene, on the headless backend (or offscreen, to take shots), for tests and tools that
// drive it with game scripts (docs/driver.md) between their own checks. The same script
// driver as `fruit --script`. One at a time; it owns the director until it is destroyed.
class ScriptedGame final {
public:
    struct Options {
        std::string resourceRoot;
        std::string dataDir;        // the player's store; must exist
        std::uint32_t seed = 1;
        int level = 0;              // 0: start at the loading scene
        bool drawn = false;         // offscreen drawing, so that "shot" steps work
    };

    explicit ScriptedGame(Options options);
    ~ScriptedGame();
    ScriptedGame(const ScriptedGame&) = delete;
    ScriptedGame& operator=(const ScriptedGame&) = delete;

    // Plays the steps of `script` (one a line) to the end or to the first step that cannot be
    // done. Returns 0, or ScriptRunner::kFailed with failure() set.
    int play(std::string_view script);
    [[nodiscard]] const std::string& failure() const { return m_failure; }
    // Runs `frames` frames without a script.
    void stepFrames(int frames);

    // The state JSON as `--dump-state` writes it.
    [[nodiscard]] std::string state() const;
    [[nodiscard]] const std::vector<std::string>& sent() const { return m_sent->all(); }
    // Sends one message text to the game as the Java side would.
    static void deliver(std::string_view json);
    [[nodiscard]] engine::RecordingAudio* audio() const { return m_audio; }
    [[nodiscard]] engine::Application& application() { return *m_app; }

private:
    void frame();

    Options m_options;
    std::unique_ptr<engine::Backend> m_backend;
    std::unique_ptr<SentMessages> m_sent;
    std::unique_ptr<AppDelegate> m_app;
    engine::RecordingAudio* m_audio = nullptr;  // owned by the audio engine
    std::string m_failure;
};
