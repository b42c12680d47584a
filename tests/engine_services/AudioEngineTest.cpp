/*
 * Drives the process-wide AudioEngine with a RecordingAudio behind it, so that the checks compare
 * lists of recorded calls and nothing has to be heard. The fixture redirects FileUtils to the
 * sound fixtures, and short names passed to the engine come out of the recorder as full paths. The
 * tests cover that resolution, the music playing state, the recorder's limited history, missing
 * files and running with no backend. Engine and FileUtils are both shared by the process, so each
 * test's setup has to be undone afterwards.
 */
#include <gtest/gtest.h>

#include "TestSupport.h"
#include "engine/AudioEngine.h"
#include "engine/FileUtils.h"
#include "engine/RecordingAudio.h"

namespace {

namespace fs = std::filesystem;
using engine::AudioEngine;
using engine::FileUtils;
using engine::RecordingAudio;

const fs::path kSoundRoot = fs::path(FRUIT_FIXTURES_DIR) / "engine_services" / "sound";

// Points the process-wide FileUtils at the sound fixtures and gives the facade a recorder.
class AudioEngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The old settings are read before they are replaced, because TearDown can only put back
        // what was saved here.
        m_root = FileUtils::instance().resourceRoot();
        m_paths = FileUtils::instance().searchPaths();
        FileUtils::instance().setResourceRoot(kSoundRoot);
        FileUtils::instance().setSearchPaths({"sound"});
        auto recorder = std::make_unique<RecordingAudio>();
        // The raw pointer is taken before the move empties the unique_ptr. The engine owns the
        // recorder from then on, so m_recorder must not be used once another backend is set.
        m_recorder = recorder.get();
        AudioEngine::instance().setBackend(std::move(recorder));
    }
    void TearDown() override {
        AudioEngine::instance().setBackend(nullptr);
        FileUtils::instance().setResourceRoot(m_root);
        FileUtils::instance().setSearchPaths(m_paths);
    }
    static std::string full(const char* name) { return (kSoundRoot / "sound" / name).string(); }

    RecordingAudio* m_recorder = nullptr;

private:
    fs::path m_root;
    std::vector<std::string> m_paths;
};

TEST_F(AudioEngineTest, NamesAreResolvedBeforeTheBackendSeesThem) {
    AudioEngine& audio = AudioEngine::instance();
    audio.preloadMusic("bgm.mp3");
    audio.playMusic("bgm.mp3");
    audio.pauseMusic();
    audio.resumeMusic();
    // With "sound" as search path, "bgm.mp3" and "sound/bgm.mp3" lead to the same file: the first
    // through the search path, the second straight from the root.
    audio.playMusic("sound/bgm.mp3", false);
    audio.stopMusic();
    audio.preloadEffect("tap.mp3");
    const int first = audio.playEffect("tap.mp3");
    const int second = audio.playEffect("tap.mp3", true, 1.5f, -0.5f, 0.25f);
    audio.stopEffect(second);
    audio.stopAllEffects();

    // The whole list is compared, so order counts as well as content. It also pins the defaults:
    // music loops unless told otherwise, while an effect plays once with pitch 1, pan 0 and gain
    // 1.
    EXPECT_EQ(m_recorder->calls(),
              (std::vector<std::string>{
                  "preloadMusic " + full("bgm.mp3"),
                  "playMusic " + full("bgm.mp3") + " loop=1",
                  "pauseMusic",
                  "resumeMusic",
                  "playMusic " + full("bgm.mp3") + " loop=0",
                  "stopMusic",
                  "preloadEffect " + full("tap.mp3"),
                  "playEffect " + full("tap.mp3") + " loop=0 pitch=1 pan=0 gain=1",
                  "playEffect " + full("tap.mp3") + " loop=1 pitch=1.5 pan=-0.5 gain=0.25",
                  "stopEffect 2",
                  "stopAllEffects",
              }));
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 2);
}

TEST_F(AudioEngineTest, MusicStateFollowsTheCalls) {
    AudioEngine& audio = AudioEngine::instance();
    EXPECT_FALSE(audio.isMusicPlaying());
    audio.playMusic("bgm.mp3");
    EXPECT_TRUE(audio.isMusicPlaying());
    audio.pauseMusic();
    EXPECT_FALSE(audio.isMusicPlaying());
    audio.resumeMusic();
    EXPECT_TRUE(audio.isMusicPlaying());
    audio.stopMusic();
    EXPECT_FALSE(audio.isMusicPlaying());
}

// A long headless run keeps only the recent calls: the oldest go first.
TEST_F(AudioEngineTest, TheRecorderKeepsABoundedWindowOfRecentCalls) {
    AudioEngine& audio = AudioEngine::instance();
    const std::size_t total = RecordingAudio::kRecentCalls + 10;
    // The number passed marks each call. With ten calls more than the window holds, 0 to 9 drop
    // out and "stopEffect 10" becomes the oldest left.
    for (std::size_t i = 0; i < total; ++i) audio.stopEffect(static_cast<int>(i));
    const std::vector<std::string> calls = m_recorder->calls();
    ASSERT_EQ(calls.size(), RecordingAudio::kRecentCalls);
    EXPECT_EQ(calls.front(), "stopEffect 10");
    EXPECT_EQ(calls.back(), "stopEffect " + std::to_string(total - 1));
}

TEST_F(AudioEngineTest, MissingFileLogsItsNameAndPlaysNothing) {
    AudioEngine& audio = AudioEngine::instance();
    const char* missing[] = {"nothing.mp3", "sound/none.ogg", ""};
    for (const char* name : missing) {
        SCOPED_TRACE(name);
        m_recorder->clear();
        LogCapture log;
        audio.playMusic(name);
        EXPECT_EQ(audio.playEffect(name), -1);
        audio.preloadEffect(name);
        EXPECT_TRUE(m_recorder->calls().empty());
        ASSERT_EQ(log.lines().size(), 3u);  // one line per call
        for (const std::string& line : log.lines()) {
            EXPECT_NE(line.find(std::string("not found: ") + name), std::string::npos) << line;
        }
    }
    EXPECT_FALSE(audio.isMusicPlaying());
}

TEST_F(AudioEngineTest, WithoutBackendEveryCallIsASilentNoOp) {
    AudioEngine& audio = AudioEngine::instance();
    audio.setBackend(nullptr);
    LogCapture log;
    audio.playMusic("bgm.mp3");
    // Even a missing file logs nothing here, unlike the same call with a backend set.
    audio.playMusic("nothing.mp3");
    EXPECT_EQ(audio.playEffect("tap.mp3"), -1);
    audio.stopEffect(1);
    audio.stopAllEffects();
    audio.pauseMusic();
    EXPECT_FALSE(audio.isMusicPlaying());
    EXPECT_TRUE(log.lines().empty());
}

}  // namespace
