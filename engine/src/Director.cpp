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

Director::Director() = default;

Director::~Director() = default;

void Director::setRunning(RefPtr<Scene> scene) {
    m_running = std::move(scene);
    eventDispatcher().setRunningScene(m_running.get());
}

void Director::reset() {
    Director& d = instance();
    RefPtr<Scene> running = std::move(d.m_running);
    d.setRunning(nullptr);
    d.m_pending.reset();
    if (running) {
        if (running->isRunning()) running->onExit();
        running->cleanup();
    }
    running.reset();
    d.eventDispatcher().removeAllListeners();
    TextureCache& textures = d.textureCache();
    textures.waitForLoads();
    textures.processCompletions();
    textures.removeAll();
    BrokenFiles::instance().clear();  // files are asked for afresh: their faults are told again
    d.m_services.setDesignSize(kDefaultDesignSize);
    d.m_services.setAnimationInterval(1.0 / 60.0);
    d.m_animating = true;
    d.m_ending = false;
    d.m_waitForLoads = false;
    d.m_services.setFrameCount(0);
    d.m_totalTime = 0;
    d.m_capture = nullptr;
    d.m_backend = nullptr;
    d.m_stats = FrameStats{};
}

void Director::setBackend(Backend* backend) {
    m_backend = backend;
    if (m_backend) m_backend->attach(m_services.designSize(), &textureCache());
}

void Director::setDesignResolution(Size size, ResolutionPolicy) {
    m_services.setDesignSize(size);
    if (m_backend) m_backend->attach(size, &textureCache());
}

Size Director::frameSize() const { return m_backend ? m_backend->frameSize() : designSize(); }

Vec2 Director::frameToDesign(Vec2 pixel) const { return exactFitToDesign(pixel, frameSize(), designSize()); }

void Director::runWithScene(RefPtr<Scene> scene) {
    assert(scene);
    if (!m_running) {
        scene->joinServices(m_services);
        setRunning(std::move(scene));
        m_running->onEnter();
    } else {
        replaceScene(std::move(scene));
    }
}

void Director::replaceScene(RefPtr<Scene> scene) {
    assert(scene);
    scene->joinServices(m_services);
    m_pending = std::move(scene);
}

void Director::applyPendingScene() {
    if (!m_pending) return;
    RefPtr<Scene> old = std::move(m_running);
    setRunning(std::move(m_pending));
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
    TextureCache& textures = textureCache();
    if (m_waitForLoads || (m_backend && m_backend->fixedStep())) textures.waitForLoads();
    textures.processCompletions();
    bool presented = false;
    if (m_animating) {
        actionManager().update(dt);
        scheduler().update(dt);
        m_totalTime += dt;
        m_services.setFrameCount(m_services.frameCount() + 1);
        if (renderer) {
            renderer->beginFrame({m_clearColor, designSize(), frameCount()});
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
