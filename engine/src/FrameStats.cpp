/*
 * Averages frame rate, work time and CPU time over periods of at least one second, then logs them
 * and puts them in a label. frameStarted() and frameFinished() must bracket the work of a frame,
 * as the second measures from the time the first stored. The frame that completes a period
 * publishes it and begins the next.
 */
#include "engine/FrameStats.h"

#include <cstdio>

#include "engine/Log.h"

namespace engine {
namespace {

constexpr const char* kFont = "fonts/DejaVuSans.ttf";
constexpr float kFontSize = 28.0f;   // design units: readable at the default window size
constexpr float kMargin = 12.0f;

}  // namespace

void FrameStats::setEnabled(bool on) {
    m_enabled = on;
    // Starting afresh keeps the time spent switched off out of the first average.
    startPeriod();
}

void FrameStats::startPeriod() {
    m_frames = 0;
    m_presented = 0;
    m_workSeconds = 0;
    m_periodStart = Clock::now();
    m_periodCpuStart = std::clock();
}

void FrameStats::frameStarted() {
    if (m_enabled) m_frameStart = Clock::now();
}

void FrameStats::frameFinished(bool presented) {
    if (!m_enabled) return;
    const Clock::time_point now = Clock::now();
    m_workSeconds += std::chrono::duration<double>(now - m_frameStart).count();
    ++m_frames;
    if (presented) ++m_presented;
    const double period = std::chrono::duration<double>(now - m_periodStart).count();
    // The frame is counted by now, so publish() never divides by zero frames.
    if (period >= 1.0) publish(period);
}

void FrameStats::publish(double seconds) {
    // std::clock is the process's CPU time, every thread's.
    const double cpuSeconds = static_cast<double>(std::clock() - m_periodCpuStart) / CLOCKS_PER_SEC;
    char text[96];
    // With 60 frames in 1.0 s and 0.3 s of work, this reads 60.0 fps and 5.00 ms.
    std::snprintf(text, sizeof text, "%.1f fps (%.1f presented)  %.2f ms  cpu %.2f ms", m_frames / seconds,
                  m_presented / seconds, 1000.0 * m_workSeconds / m_frames, 1000.0 * cpuSeconds / m_frames);
    log::info("frame stats: %s", text);
    if (!m_label) {
        m_label = Label::create(text, kFont, kFontSize);
        if (m_label) m_label->setAnchorPoint({0, 0});
    } else {
        m_label->setString(text);
    }
    if (m_label) m_label->setPosition(kMargin, kMargin);
    startPeriod();
}

void FrameStats::draw(Renderer& renderer) {
    if (m_enabled && m_label) m_label->visit(renderer, VisitState{});
}

}  // namespace engine
