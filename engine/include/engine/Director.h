#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/ActionManager.h"
#include "engine/Color.h"
#include "engine/EngineServices.h"
#include "engine/EventDispatcher.h"
#include "engine/FrameStats.h"
#include "engine/Geometry.h"
#include "engine/Image.h"
#include "engine/Ref.h"
#include "engine/Scheduler.h"

namespace engine {

class Application;
class Backend;
class Renderer;
class Scene;
class TextureCache;

enum class ResolutionPolicy {
    ExactFit,  // the design area is stretched independently in x and y to fill the frame
};

// Runs the frame loop: one scene at a time, the scheduler, the action manager, the event
// dispatcher and the texture cache's completions, all on the engine thread. It owns the engine
// services (EngineServices) and hands them to the scenes it runs, to the backend it runs on
// and, each frame, to the renderer; the program's entry and the game reach the engine here.
//
// A frame: asynchronous texture completions (on a fixed-step backend, every load asked for
// before the frame has completed by then); then, unless the loop is stopped, the scheduler
// (actions first, then updates, then timers) and drawing; then a pending scene replacement
// takes effect (the old scene exits and is released, the new one enters).
class Director {
public:
    static Director& instance();
    // Drops the scene, every manager's content and the broken files already logged
    // (BrokenFiles); for tests and the end of the program.
    static void reset();

    [[nodiscard]] EngineServices& services() { return m_services; }
    [[nodiscard]] Scheduler& scheduler() { return m_services.scheduler(); }
    [[nodiscard]] ActionManager& actionManager() { return m_services.actionManager(); }
    [[nodiscard]] EventDispatcher& eventDispatcher() { return m_services.eventDispatcher(); }
    [[nodiscard]] TextureCache& textureCache() { return m_services.textureCache(); }

    void setBackend(Backend* backend);  // not owned
    [[nodiscard]] Backend* backend() const { return m_backend; }

    void setDesignResolution(Size size, ResolutionPolicy policy);
    [[nodiscard]] Size designSize() const { return m_services.designSize(); }
    // With the exact-fit policy the whole design area is visible.
    [[nodiscard]] Size visibleSize() const { return m_services.designSize(); }
    [[nodiscard]] Vec2 visibleOrigin() const { return {}; }
    // The window's drawable size in pixels (the design size when headless).
    [[nodiscard]] Size frameSize() const;
    // Maps a window pixel (y down) to design space (y up).
    [[nodiscard]] Vec2 frameToDesign(Vec2 pixel) const;

    // The first scene starts at once; later ones replace the running scene at the end of the
    // current frame.
    void runWithScene(RefPtr<Scene> scene);
    void replaceScene(RefPtr<Scene> scene);
    [[nodiscard]] Scene* runningScene() const { return m_running.get(); }
    // A replacement was asked for in this frame and takes effect at its end.
    [[nodiscard]] bool hasPendingScene() const { return m_pending != nullptr; }

    void setAnimationInterval(double seconds) { m_services.setAnimationInterval(seconds); }
    [[nodiscard]] double animationInterval() const { return m_services.animationInterval(); }
    // Stopping the frame loop stops updates, actions and drawing until it is restarted.
    void stopAnimation() { m_animating = false; }
    void startAnimation() { m_animating = true; }
    [[nodiscard]] bool isAnimating() const { return m_animating; }
    void setClearColor(Color4B color) { m_clearColor = color; }
    // The frame-statistics display (frame rate and frame time in a corner, logged once a
    // second); off until switched on.
    void setDisplayStats(bool on) { m_stats.setEnabled(on); }
    [[nodiscard]] bool isDisplayingStats() const { return m_stats.isEnabled(); }

    // Advances one frame by `dt` seconds and draws it with `renderer` (may be null).
    void drawFrame(float dt, Renderer* renderer);
    [[nodiscard]] std::uint64_t frameCount() const { return m_services.frameCount(); }
    // Seconds of scheduled time since start (sum of dt of frames that ran).
    [[nodiscard]] double totalTime() const { return m_totalTime; }

    // Makes every frame wait for the texture loads asked for before it, so their completions
    // arrive on the same frame in every run (recording and replaying on a window need it;
    // a fixed-step backend always does it).
    void setWaitForLoads(bool on) { m_waitForLoads = on; }

    // Asks for the next drawn frame's pixels (read before it is presented).
    void requestCapture(std::function<void(const Image&)> onCaptured);

    // Ends the frame loop of runApplication after the current frame.
    void end() { m_ending = true; }
    [[nodiscard]] bool isEnding() const { return m_ending; }

private:
    Director();
    ~Director();
    void applyPendingScene();
    // The running scene is what the event dispatcher orders node listeners by.
    void setRunning(RefPtr<Scene> scene);

    EngineServices m_services;
    Backend* m_backend = nullptr;

    RefPtr<Scene> m_running;
    RefPtr<Scene> m_pending;
    bool m_animating = true;
    bool m_ending = false;
    bool m_waitForLoads = false;
    Color4B m_clearColor{0, 0, 0, 255};
    double m_totalTime = 0;
    std::function<void(const Image&)> m_capture;
    FrameStats m_stats;
};

}  // namespace engine
