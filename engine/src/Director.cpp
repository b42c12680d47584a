#include "engine/Director.h"

#include "engine/Backend.h"
#include "engine/BrokenFiles.h"
#include "engine/Renderer.h"
#include "engine/Scene.h"
#include "engine/TextureCache.h"

namespace engine {

Director& Director::instance() {
    // Never destroyed: nodes released during static destruction still reach it.
    static Director* director = new Director();
    return *director;
}

Director::Director() : m_textures(std::make_unique<TextureCache>()) {}

Director::~Director() = default;

TextureCache& Director::textureCache() { return *m_textures; }

void Director::reset() {
    Director& d = instance();
    RefPtr<Scene> running = std::move(d.m_running);
    d.m_pending.reset();
    if (running) {
        if (running->isRunning()) running->onExit();
        running->cleanup();
    }
    running.reset();
    d.m_events.removeAllListeners();
    d.m_textures->waitForLoads();
    d.m_textures->processCompletions();
    d.m_textures->removeAll();
    BrokenFiles::instance().clear();  // files are asked for afresh: their faults are told again
    d.m_designSize = {800, 1280};
    d.m_interval = 1.0 / 60.0;
    d.m_animating = true;
    d.m_ending = false;
    d.m_waitForLoads = false;
    d.m_frames = 0;
    d.m_totalTime = 0;
    d.m_capture = nullptr;
    d.m_backend = nullptr;
    d.m_stats = FrameStats{};
}

void Director::setBackend(Backend* backend) { m_backend = backend; }

void Director::setDesignResolution(Size size, ResolutionPolicy) { m_designSize = size; }

Size Director::frameSize() const { return m_backend ? m_backend->frameSize() : m_designSize; }

Vec2 Director::frameToDesign(Vec2 pixel) const {
    Size frame = frameSize();
    if (frame.width <= 0 || frame.height <= 0) return {};
    return {pixel.x * m_designSize.width / frame.width,
            (frame.height - pixel.y) * m_designSize.height / frame.height};
}

void Director::runWithScene(RefPtr<Scene> scene) {
    assert(scene);
    if (!m_running) {
        m_running = std::move(scene);
        m_running->onEnter();
    } else {
        replaceScene(std::move(scene));
    }
}

void Director::replaceScene(RefPtr<Scene> scene) {
    assert(scene);
    m_pending = std::move(scene);
}

void Director::applyPendingScene() {
    if (!m_pending) return;
    RefPtr<Scene> old = std::move(m_running);
    m_running = std::move(m_pending);
    if (old) {
        if (old->isRunning()) old->onExit();
        // The whole old tree stops: actions, timers and listeners.
        old->removeAllChildren(true);
        old->cleanup();
    }
    old.reset();
    m_running->onEnter();
}

void Director::requestCapture(std::function<void(const Image&)> onCaptured) {
    m_capture = std::move(onCaptured);
}

void Director::drawFrame(float dt, Renderer* renderer) {
    const BrokenFiles::Batch brokenFiles;  // each file that fails in the frame: one line, with its count
    m_stats.frameStarted();
    // On a fixed-step backend (tests, replays, scripts) a load asked for in one frame reports
    // back in the next, whatever the loader thread's speed, so runs repeat frame for frame.
    if (m_waitForLoads || (m_backend && m_backend->fixedStep())) m_textures->waitForLoads();
    m_textures->processCompletions();
    bool presented = false;
    if (m_animating) {
        m_actions.update(dt);
        m_scheduler.update(dt);
        m_totalTime += dt;
        ++m_frames;
        if (renderer) {
            renderer->beginFrame(m_clearColor);
            if (m_running) m_running->visit(*renderer, VisitState{});
            if (m_capture) {
                auto capture = std::move(m_capture);
                m_capture = nullptr;
                if (auto image = renderer->readPixels()) capture(*image);
            }
            m_stats.draw(*renderer);  // over the frame, never in a capture
            presented = renderer->endFrame();
        }
    }
    applyPendingScene();
    m_stats.frameFinished(presented);
}

}  // namespace engine
