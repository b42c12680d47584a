/*
 * Plays no sound: it writes audio commands as text lines into a bounded log and keeps just enough
 * state to tell whether music would be playing.
 */
#include "engine/RecordingAudio.h"

#include <cstdio>
#include <utility>

namespace engine {
namespace {

std::string flag(bool value) {
    return value ? "1" : "0";
}

std::string number(float value) {
    char text[32];
    // %g drops trailing zeros, so 1.0 is logged as "1" and 0.5 as "0.5".
    std::snprintf(text, sizeof text, "%g", static_cast<double>(value));
    return text;
}

}  // namespace

void RecordingAudio::record(std::string line) {
    // Lines are added one at a time, so testing for equality is enough to hold the limit; the
    // oldest line goes first.
    if (m_calls.size() == kRecentCalls) m_calls.pop_front();
    m_calls.push_back(std::move(line));
}

void RecordingAudio::preloadMusic(const std::string& path) {
    record("preloadMusic " + path);
}

void RecordingAudio::playMusic(const std::string& path, bool loop) {
    m_hasMusic = true;
    m_musicPaused = false;
    record("playMusic " + path + " loop=" + flag(loop));
}

void RecordingAudio::stopMusic() {
    m_hasMusic = false;
    m_musicPaused = false;
    record("stopMusic");
}

void RecordingAudio::pauseMusic() {
    // Pausing without music is logged but leaves no pause behind.
    if (m_hasMusic) m_musicPaused = true;
    record("pauseMusic");
}

void RecordingAudio::resumeMusic() {
    m_musicPaused = false;
    record("resumeMusic");
}

bool RecordingAudio::isMusicPlaying() const {
    return m_hasMusic && !m_musicPaused;
}

void RecordingAudio::preloadEffect(const std::string& path) {
    record("preloadEffect " + path);
}

int RecordingAudio::playEffect(const std::string& path, bool loop, float pitch, float pan,
                               float gain) {
    record("playEffect " + path + " loop=" + flag(loop) + " pitch=" + number(pitch) +
           " pan=" + number(pan) + " gain=" + number(gain));
    // Ids rise with each call and are not tracked, so stopEffect() logs whatever id it gets.
    return m_nextEffectId++;
}

void RecordingAudio::stopEffect(int id) {
    record("stopEffect " + std::to_string(id));
}

void RecordingAudio::stopAllEffects() {
    record("stopAllEffects");
}

}  // namespace engine
