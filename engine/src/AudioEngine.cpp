/*
 * Forwards music and effect requests to a replaceable backend and does nothing while none is set,
 * so callers need no check of their own. Sound names become full paths through FileUtils before
 * the backend sees them, and a name that cannot be found is logged and dropped. Calls that carry
 * no name go straight through.
 */
#include "engine/AudioEngine.h"

#include <utility>

#include "engine/FileUtils.h"
#include "engine/Log.h"

namespace engine {

AudioEngine& AudioEngine::instance() {
    static AudioEngine engine;
    return engine;
}

// Takes ownership; the previous backend is given up here, and a null one turns sound off.
void AudioEngine::setBackend(std::unique_ptr<AudioBackend> backend) {
    m_backend = std::move(backend);
}

// An empty result tells the caller to skip the backend. The length goes to the log call because a
// string_view need not end in a null character.
std::string AudioEngine::resolve(std::string_view name) const {
    std::string path = FileUtils::instance().fullPathFor(name);
    if (path.empty()) {
        log::warning("sound file not found: %.*s", static_cast<int>(name.size()), name.data());
    }
    return path;
}

void AudioEngine::preloadMusic(std::string_view name) {
    if (!m_backend) return;
    if (const std::string path = resolve(name); !path.empty()) m_backend->preloadMusic(path);
}

void AudioEngine::playMusic(std::string_view name, bool loop) {
    if (!m_backend) return;
    if (const std::string path = resolve(name); !path.empty()) m_backend->playMusic(path, loop);
}

void AudioEngine::stopMusic() {
    if (m_backend) m_backend->stopMusic();
}

void AudioEngine::pauseMusic() {
    if (m_backend) m_backend->pauseMusic();
}

void AudioEngine::resumeMusic() {
    if (m_backend) m_backend->resumeMusic();
}

bool AudioEngine::isMusicPlaying() const {
    return m_backend && m_backend->isMusicPlaying();
}

void AudioEngine::preloadEffect(std::string_view name) {
    if (!m_backend) return;
    if (const std::string path = resolve(name); !path.empty()) m_backend->preloadEffect(path);
}

// -1 means nothing was started; stopEffect ignores negative ids, so the result can be handed back
// unchecked.
int AudioEngine::playEffect(std::string_view name, bool loop, float pitch, float pan, float gain) {
    if (!m_backend) return -1;
    const std::string path = resolve(name);
    if (path.empty()) return -1;
    return m_backend->playEffect(path, loop, pitch, pan, gain);
}

void AudioEngine::stopEffect(int id) {
    if (m_backend && id >= 0) m_backend->stopEffect(id);
}

void AudioEngine::stopAllEffects() {
    if (m_backend) m_backend->stopAllEffects();
}

}  // namespace engine
