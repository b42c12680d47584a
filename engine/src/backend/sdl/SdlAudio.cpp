#include "engine/backend/SdlAudio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/FileUtils.h"
#include "engine/Log.h"

namespace engine {
namespace {

constexpr int kFrequency = 44100;
constexpr int kOutputChannels = 2;
constexpr int kChunkSize = 1024;  // samples per mix: ~23 ms, short enough for tap effects
constexpr int kMixChannels = 16;  // effects sounding at once; grows on demand
constexpr int kMaxMixChannels = 64;
constexpr int kForever = -1;
constexpr const char* kDummyDriver = "dummy";

bool g_open = false;

bool startMixer() {
    return Mix_OpenAudio(kFrequency, MIX_DEFAULT_FORMAT, kOutputChannels, kChunkSize) == 0;
}

// Starts SDL audio and the mixer on the driver SDL picks (or SDL_AUDIODRIVER names).
bool openDevice() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    if (!startMixer()) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    return true;
}

// The same on SDL's dummy driver, which always opens: it consumes the mix at real-time pace.
bool openDummyDevice() {
    SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, kDummyDriver, SDL_HINT_OVERRIDE);
    const bool started = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
    SDL_ResetHint(SDL_HINT_AUDIODRIVER);
    if (!started) return false;
    // Another part of the program may still hold the subsystem on the driver that failed.
    const char* current = SDL_GetCurrentAudioDriver();
    const bool onDummy = current && std::string_view(current) == kDummyDriver;
    if ((!onDummy && SDL_AudioInit(kDummyDriver) != 0) || !startMixer()) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    return true;
}

// A sound file's bytes through FileUtils (the asset source), as SDL_mixer's stream; null, with
// the mixer's error set, when the file cannot be read. The stream only borrows the bytes.
SDL_RWops* soundStream(const std::vector<std::uint8_t>* bytes) {
    if (!bytes) {
        Mix_SetError("cannot read the file");
        return nullptr;
    }
    return SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size()));
}

}  // namespace

struct SdlAudio::Impl {
    // A track streams from its file's bytes as it plays: they live as long as the track.
    struct Track {
        std::vector<std::uint8_t> bytes;
        Mix_Music* music = nullptr;
    };
    std::map<std::string, Track> music;
    std::map<std::string, Mix_Chunk*> chunks;
    std::vector<int> channelOwner;  // effect id playing on each mixer channel, 0 for none
    int nextEffectId = 1;

    ~Impl() {
        Mix_HaltChannel(-1);
        Mix_HaltMusic();
        for (auto& entry : chunks) Mix_FreeChunk(entry.second);
        for (auto& entry : music) Mix_FreeMusic(entry.second.music);
        Mix_CloseAudio();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        g_open = false;
    }

    Mix_Music* loadMusic(const std::string& path) {
        if (const auto it = music.find(path); it != music.end()) return it->second.music;
        std::optional<std::vector<std::uint8_t>> bytes = FileUtils::instance().readBytes(path);
        SDL_RWops* stream = soundStream(bytes ? &*bytes : nullptr);
        Mix_Music* loaded = stream ? Mix_LoadMUS_RW(stream, 1) : nullptr;
        if (!loaded) {
            log::warning("cannot load music %s: %s", path.c_str(), Mix_GetError());
            return nullptr;
        }
        // Moving the vector keeps the buffer the track reads from.
        return music.emplace(path, Track{std::move(*bytes), loaded}).first->second.music;
    }

    Mix_Chunk* loadChunk(const std::string& path) {
        if (const auto it = chunks.find(path); it != chunks.end()) return it->second;
        // A chunk is decoded whole: the bytes are not needed once it has loaded.
        const std::optional<std::vector<std::uint8_t>> bytes = FileUtils::instance().readBytes(path);
        SDL_RWops* stream = soundStream(bytes ? &*bytes : nullptr);
        Mix_Chunk* loaded = stream ? Mix_LoadWAV_RW(stream, 1) : nullptr;
        if (!loaded) {
            log::warning("cannot load sound %s: %s", path.c_str(), Mix_GetError());
            return nullptr;
        }
        return chunks.emplace(path, loaded).first->second;
    }

    // A channel that is not sounding, growing the channel count when all are busy.
    int freeChannel() {
        int channel = Mix_GroupAvailable(-1);
        const int count = static_cast<int>(channelOwner.size());
        if (channel < 0 && count < kMaxMixChannels) {
            const int grown = std::min(count * 2, kMaxMixChannels);
            Mix_AllocateChannels(grown);
            channelOwner.resize(static_cast<size_t>(grown), 0);
            channel = count;
        }
        return channel;
    }

    // The channel sounding this effect, or -1 when it ended or was replaced.
    [[nodiscard]] int channelOf(int id) const {
        if (id <= 0) return -1;
        const auto it = std::find(channelOwner.begin(), channelOwner.end(), id);
        if (it == channelOwner.end()) return -1;
        const int channel = static_cast<int>(it - channelOwner.begin());
        return Mix_Playing(channel) ? channel : -1;
    }
};

std::unique_ptr<SdlAudio> SdlAudio::open() {
    if (g_open) {
        log::error("audio: the device is already open");
        return nullptr;
    }
    if (!openDevice()) {
        log::warning("audio: no device opened (%s); playing silently on the dummy driver",
                     SDL_GetError());
        if (!openDummyDevice()) {
            log::error("audio: even the dummy driver failed (%s); no sound", SDL_GetError());
            return nullptr;
        }
    }
    const int decoders = Mix_Init(MIX_INIT_MP3 | MIX_INIT_OGG);
    if (!(decoders & MIX_INIT_MP3)) log::warning("audio: no MP3 decoder: %s", Mix_GetError());
    if (!(decoders & MIX_INIT_OGG)) log::warning("audio: no OGG decoder: %s", Mix_GetError());
    g_open = true;
    auto impl = std::make_unique<Impl>();
    Mix_AllocateChannels(kMixChannels);
    impl->channelOwner.assign(kMixChannels, 0);
    return std::unique_ptr<SdlAudio>(new SdlAudio(std::move(impl)));
}

SdlAudio::SdlAudio(std::unique_ptr<Impl> impl) : m_impl(std::move(impl)) {}

SdlAudio::~SdlAudio() = default;

std::string SdlAudio::driverName() const {
    const char* name = SDL_GetCurrentAudioDriver();
    return name ? name : "";
}

void SdlAudio::preloadMusic(const std::string& path) {
    m_impl->loadMusic(path);
}

void SdlAudio::playMusic(const std::string& path, bool loop) {
    Mix_Music* music = m_impl->loadMusic(path);
    if (!music) return;
    // Halt first: replacing a track that is fading out would otherwise block.
    Mix_HaltMusic();
    if (Mix_PlayMusic(music, loop ? kForever : 0) != 0) {
        log::warning("cannot play music %s: %s", path.c_str(), Mix_GetError());
    }
}

void SdlAudio::stopMusic() {
    Mix_HaltMusic();
}

void SdlAudio::pauseMusic() {
    Mix_PauseMusic();
}

void SdlAudio::resumeMusic() {
    Mix_ResumeMusic();
}

bool SdlAudio::isMusicPlaying() const {
    return Mix_PlayingMusic() && !Mix_PausedMusic();
}

void SdlAudio::preloadEffect(const std::string& path) {
    m_impl->loadChunk(path);
}

int SdlAudio::playEffect(const std::string& path, bool loop, float /*pitch*/, float pan,
                         float gain) {
    Mix_Chunk* chunk = m_impl->loadChunk(path);
    if (!chunk) return -1;
    const int channel = m_impl->freeChannel();
    if (channel < 0) return -1;  // every channel busy: a dropped effect is not worth a log line
    // Volume and panning are set before the channel starts, so no buffer mixes without them.
    const float clampedGain = std::clamp(gain, 0.0f, 1.0f);
    Mix_Volume(channel, static_cast<int>(std::lround(clampedGain * MIX_MAX_VOLUME)));
    const float clampedPan = std::clamp(pan, -1.0f, 1.0f);
    const auto left = static_cast<Uint8>(std::lround(255.0f * std::min(1.0f, 1.0f - clampedPan)));
    const auto right = static_cast<Uint8>(std::lround(255.0f * std::min(1.0f, 1.0f + clampedPan)));
    Mix_SetPanning(channel, left, right);  // 255/255 removes the panning effect
    if (Mix_PlayChannel(channel, chunk, loop ? kForever : 0) < 0) {
        log::warning("cannot play sound %s: %s", path.c_str(), Mix_GetError());
        return -1;
    }
    const int id = m_impl->nextEffectId++;
    m_impl->channelOwner[static_cast<size_t>(channel)] = id;
    return id;
}

void SdlAudio::stopEffect(int id) {
    if (const int channel = m_impl->channelOf(id); channel >= 0) Mix_HaltChannel(channel);
}

void SdlAudio::stopAllEffects() {
    Mix_HaltChannel(-1);
}

bool SdlAudio::isEffectPlaying(int id) const {
    return m_impl->channelOf(id) >= 0;
}

}  // namespace engine
