#pragma once

#include <cstdint>
#include <memory>

#include "engine/ActionManager.h"
#include "engine/EventDispatcher.h"
#include "engine/Geometry.h"
#include "engine/LoadContext.h"
#include "engine/Scheduler.h"

namespace engine {

class TextureCache;

// What the nodes of a running engine work with: the scheduler, the action manager, the event
// dispatcher and the texture cache, and the frame settings they read (design size, frame
// interval, frame count). The director owns one and hands it to every scene it runs; a node
// gets it from the tree it joins (Node::services()). A node being made has none yet: what it
// needs then (the texture cache, the design size) is handed to its create(). Engine thread only.
class EngineServices {
public:
    EngineServices();
    ~EngineServices();
    EngineServices(const EngineServices&) = delete;
    EngineServices& operator=(const EngineServices&) = delete;

    [[nodiscard]] Scheduler& scheduler() { return m_scheduler; }
    [[nodiscard]] ActionManager& actionManager() { return m_actions; }
    [[nodiscard]] EventDispatcher& eventDispatcher() { return m_events; }
    [[nodiscard]] TextureCache& textureCache() { return *m_textures; }

    // Set by the director that owns these services.
    [[nodiscard]] Size designSize() const { return m_designSize; }
    void setDesignSize(Size size) { m_designSize = size; }
    // This cache and the design size as it is now, for the readers.
    [[nodiscard]] LoadContext loadContext() { return {textureCache(), m_designSize}; }
    [[nodiscard]] double animationInterval() const { return m_interval; }
    void setAnimationInterval(double seconds) { m_interval = seconds; }
    // Frames run so far (the frame being run counts once its actions and timers have run).
    [[nodiscard]] std::uint64_t frameCount() const { return m_frames; }
    void setFrameCount(std::uint64_t frames) { m_frames = frames; }

private:
    Scheduler m_scheduler;
    ActionManager m_actions;
    EventDispatcher m_events;
    std::unique_ptr<TextureCache> m_textures;
    Size m_designSize = kDefaultDesignSize;
    double m_interval = 1.0 / 60.0;
    std::uint64_t m_frames = 0;
};

}  // namespace engine
