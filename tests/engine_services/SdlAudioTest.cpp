/*
 * Exercises the SDL sound backend without sound hardware, through SDL's dummy and disk drivers. A
 * test names a driver in SDL_AUDIODRIVER, opens the device and plays a generated one-second tone
 * or a broken file; the fixture puts the variable back afterwards. On the dummy driver the tests
 * check the state the object reports, while the disk driver's output file shows the samples that
 * were mixed. The device has one owner, so an opened object must be destroyed before another open
 * can succeed.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <thread>

#include "TestSupport.h"
#include "engine/backend/SdlAudio.h"

namespace {

namespace fs = std::filesystem;
using engine::SdlAudio;
using services_test::TempFolder;

constexpr int kSampleRate = 44100;

// Appends the lowest bytes of value, least significant first, as WAV fields need whatever the
// host's byte order. For example 44100 (0xAC44) in 4 bytes is written as 44 AC 00 00.
void putLe(std::string& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out += static_cast<char>((value >> (8 * i)) & 0xFF);
}

// A mono 16-bit PCM WAV file holding a square wave.
void writeSquareWav(const fs::path& path, int milliseconds) {
    // Multiplying before dividing keeps lengths below a second exact: 500 ms gives 22050 samples.
    // The int product fits for lengths up to 48695 ms.
    const std::uint32_t samples = kSampleRate * milliseconds / 1000;
    const std::uint32_t dataBytes = samples * 2;
    std::string wav = "RIFF";
    // The RIFF size counts what follows this field: 4 bytes for "WAVE", 24 for the format chunk
    // and 8 for the data chunk's header make 36, plus the samples.
    putLe(wav, 36 + dataBytes, 4);
    wav += "WAVEfmt ";
    putLe(wav, 16, 4);  // format chunk size
    putLe(wav, 1, 2);   // PCM
    putLe(wav, 1, 2);   // mono
    putLe(wav, kSampleRate, 4);
    putLe(wav, kSampleRate * 2, 4);  // bytes per second
    putLe(wav, 2, 2);                // block align
    putLe(wav, 16, 2);               // bits per sample
    wav += "data";
    putLe(wav, dataBytes, 4);
    for (std::uint32_t i = 0; i < samples; ++i) {
        // The sign flips every 50 samples, so one period is 100 samples and 44100 / 100 gives 441
        // Hz. Neither level is zero, which lets the panning test take non-zero bytes as sound.
        const std::int16_t sample = (i / 50) % 2 ? 8000 : -8000;  // 441 Hz
        // Going through uint16_t keeps the two's complement bits: -8000 becomes 0xE0C0 and is
        // written as C0 E0.
        putLe(wav, static_cast<std::uint16_t>(sample), 2);
    }
    services_test::writeFile(path, wav);
}

// Each test opens the device on the driver it names and closes it at the end.
class SdlAudioTest : public ::testing::Test {
protected:
    void SetUp() override {
        const char* driver = std::getenv("SDL_AUDIODRIVER");
        // The text is copied because a later setenv may invalidate the pointer that getenv
        // returned.
        if (driver) m_savedDriver = driver;
        m_hadDriver = driver != nullptr;
        writeSquareWav(m_folder / "tone.wav", 1000);
    }
    void TearDown() override {
        // A variable that was absent is removed again; m_hadDriver tells that case from one that
        // was set but empty.
        if (m_hadDriver) {
            ::setenv("SDL_AUDIODRIVER", m_savedDriver.c_str(), 1);
        } else {
            ::unsetenv("SDL_AUDIODRIVER");
        }
    }
    static std::unique_ptr<SdlAudio> openOn(const char* driver) {
        ::setenv("SDL_AUDIODRIVER", driver, 1);
        // SDL picks its driver when the audio subsystem starts, so the variable must be set before
        // this call.
        return SdlAudio::open();
    }
    [[nodiscard]] std::string tone() const { return (m_folder / "tone.wav").string(); }

    TempFolder m_folder;

private:
    std::string m_savedDriver;
    bool m_hadDriver = false;
};

TEST_F(SdlAudioTest, PlaysMusicAndEffectsOnTheDummyDriver) {
    auto audio = openOn("dummy");
    ASSERT_NE(audio, nullptr);
    EXPECT_EQ(audio->driverName(), "dummy");
    EXPECT_EQ(SdlAudio::open(), nullptr);  // the device has one owner

    audio->playMusic(tone(), true);
    EXPECT_TRUE(audio->isMusicPlaying());
    audio->pauseMusic();
    EXPECT_FALSE(audio->isMusicPlaying());
    audio->resumeMusic();
    EXPECT_TRUE(audio->isMusicPlaying());
    audio->stopMusic();
    EXPECT_FALSE(audio->isMusicPlaying());

    audio->preloadEffect(tone());
    const int id = audio->playEffect(tone(), false, 1.0f, 0.0f, 1.0f);
    // Ids of playing sounds are positive, while a sound that cannot be played gives -1.
    ASSERT_GT(id, 0);
    EXPECT_TRUE(audio->isEffectPlaying(id));
    audio->stopEffect(id);
    EXPECT_FALSE(audio->isEffectPlaying(id));
}

TEST_F(SdlAudioTest, StaleEffectIdsDoNotStopANewerSound) {
    auto audio = openOn("dummy");
    ASSERT_NE(audio, nullptr);
    const int first = audio->playEffect(tone(), true, 1.0f, 0.0f, 1.0f);
    audio->stopEffect(first);
    const int second = audio->playEffect(tone(), true, 1.0f, 0.0f, 1.0f);  // may reuse the channel
    ASSERT_GT(second, 0);
    // The ids must differ even if the channel is the same, or the late stop of first below would
    // silence the second sound.
    EXPECT_NE(second, first);
    audio->stopEffect(first);
    EXPECT_TRUE(audio->isEffectPlaying(second));
    // -1 is what a failed playEffect returns, so a caller may hand it back here without checking;
    // it must not stop a sound that is playing.
    audio->stopEffect(-1);
    audio->stopEffect(0);
    EXPECT_TRUE(audio->isEffectPlaying(second));
}

TEST_F(SdlAudioTest, ManyEffectsAtOnceGetChannels) {
    auto audio = openOn("dummy");
    ASSERT_NE(audio, nullptr);
    std::vector<int> ids;
    for (int i = 0; i < 40; ++i) ids.push_back(audio->playEffect(tone(), true, 1.0f, 0.0f, 0.5f));
    // The ids are checked only after all 40 sounds have started, so a later sound that took over
    // an earlier one's channel would show up here.
    for (int id : ids) EXPECT_TRUE(audio->isEffectPlaying(id)) << id;
    audio->stopAllEffects();
    for (int id : ids) EXPECT_FALSE(audio->isEffectPlaying(id)) << id;
}

TEST_F(SdlAudioTest, UndecodableFileLogsItsNameAndPlaysNothing) {
    auto audio = openOn("dummy");
    ASSERT_NE(audio, nullptr);
    const std::string broken =
        (fs::path(FRUIT_FIXTURES_DIR) / "engine_services/sound/broken.wav").string();
    // The capture starts after the device is open, so the count below covers only the two attempts
    // to play.
    LogCapture log;
    EXPECT_EQ(audio->playEffect(broken, false, 1.0f, 0.0f, 1.0f), -1);
    audio->playMusic(broken, true);
    EXPECT_FALSE(audio->isMusicPlaying());
    // One line comes from the effect and one from the music, and each must name the file.
    ASSERT_EQ(log.lines().size(), 2u);
    for (const std::string& line : log.lines())
        EXPECT_NE(line.find(broken), std::string::npos) << line;
}

// One way for the requested driver to fail; driver is the value given to SDL_AUDIODRIVER.
struct FallbackRow {
    const char* what;
    const char* driver;
    bool subsystemHeldElsewhere;  // e.g. the window backend initialised SDL audio first
};

TEST_F(SdlAudioTest, FallsBackToTheDummyDriverWhenNoDeviceOpens) {
    // The disk driver starts but cannot open its device when its output folder is missing,
    // like ALSA on a machine without sound hardware.
    ::setenv("SDL_DISKAUDIOFILE", (m_folder / "no-folder" / "out.raw").c_str(), 1);
    const FallbackRow rows[] = {
        {"unknown driver", "no-such-driver", false},
        {"device does not open", "disk", false},
        {"device does not open, subsystem held", "disk", true},
    };
    for (const FallbackRow& row : rows) {
        SCOPED_TRACE(row.what);
        ::setenv("SDL_AUDIODRIVER", row.driver, 1);
        // The && means SDL is started here only for the row that asks for it. SDL counts these
        // starts, so this reference outlives the audio object below and has to be given back
        // separately.
        const bool held = row.subsystemHeldElsewhere && SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
        ASSERT_EQ(held, row.subsystemHeldElsewhere);
        {
            // The inner scope destroys audio before the subsystem is checked below. The capture is
            // declared first, so it also sees what is logged while audio closes.
            LogCapture log;
            auto audio = SdlAudio::open();
            ASSERT_NE(audio, nullptr);
            EXPECT_EQ(audio->driverName(), "dummy");
            ASSERT_EQ(log.lines().size(), 1u);
            EXPECT_NE(log.lines()[0].find("dummy"), std::string::npos) << log.lines()[0];
            const int id = audio->playEffect(tone(), false, 1.0f, 0.0f, 1.0f);
            EXPECT_TRUE(audio->isEffectPlaying(id));
        }
        if (held) SDL_QuitSubSystem(SDL_INIT_AUDIO);
        // With the test's own reference returned, a non-zero result would mean that a failed
        // attempt inside open() or the closing object left a reference behind.
        EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u);  // closing released the subsystem again
    }
    ::unsetenv("SDL_DISKAUDIOFILE");
}

// A pan of -1 sounds only on the left, 1 only on the right and 0 on both sides.
struct PanRow {
    float pan;
    bool leftSounds;
    bool rightSounds;
};

// The disk driver writes the mixed output to a file, so we can see what really played.
TEST_F(SdlAudioTest, PanningReachesTheMixedOutput) {
    const PanRow rows[] = {{-1.0f, true, false}, {1.0f, false, true}, {0.0f, true, true}};
    for (const PanRow& row : rows) {
        SCOPED_TRACE("pan " + std::to_string(row.pan));
        const fs::path output = m_folder / "mixed.raw";
        // The previous row's output must go, so that the size and the samples examined below
        // belong to this row.
        fs::remove(output);
        ::setenv("SDL_DISKAUDIOFILE", output.c_str(), 1);
        {
            auto audio = openOn("disk");
            ASSERT_NE(audio, nullptr);
            ASSERT_EQ(audio->driverName(), "disk");
            ASSERT_GT(audio->playEffect(tone(), true, 1.0f, row.pan, 1.0f), 0);
            // A stereo 16-bit frame takes 4 bytes, so 44100 * 4 / 5 = 35280 bytes are 8820 frames.
            constexpr std::uintmax_t kEnoughBytes = kSampleRate * 4 / 5;  // 0.2 s of stereo 16-bit
            // The deadline bounds the wait: if the output stops growing, the test goes on to the
            // checks below instead of hanging.
            const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
            std::error_code ec;
            while (fs::file_size(output, ec) < kEnoughBytes &&
                   std::chrono::steady_clock::now() < deadline) {
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            }
        }
        ::unsetenv("SDL_DISKAUDIOFILE");
        // The scope above has closed the device by now, so the file is no longer growing while it
        // is read.
        const std::string mixed = services_test::readFile(output);
        // Too little output would leave both flags false for want of samples, not because a side
        // is silent.
        ASSERT_GE(mixed.size(), 4000u);
        bool left = false;
        bool right = false;
        // Each step is one frame: two bytes for the left sample, then two for the right. The bound
        // i + 4 skips an incomplete last frame, so 10 bytes are read as two frames.
        for (size_t i = 0; i + 4 <= mixed.size(); i += 4) {
            left = left || mixed[i] != 0 || mixed[i + 1] != 0;
            right = right || mixed[i + 2] != 0 || mixed[i + 3] != 0;
        }
        EXPECT_EQ(left, row.leftSounds);
        EXPECT_EQ(right, row.rightSounds);
    }
}

}  // namespace
