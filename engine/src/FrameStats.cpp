/*
 * Measures frame rate and work time while enabled and shows them in a label. frameStarted and
 * frameFinished bracket the work of one frame; once a period has lasted a second, publish logs the
 * averages, updates the label and starts the next period.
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
    m_frames = 0;
    m_workSeconds = 0;
    m_periodStart = Clock::now();
}

void FrameStats::frameStarted() {
    if (m_enabled) m_frameStart = Clock::now();
}

void FrameStats::frameFinished() {
    if (!m_enabled) return;
    const Clock::time_point now = Clock::now();
    m_workSeconds += std::chrono::duration<double>(now - m_frameStart).count();
    ++m_frames;
    const double period = std::chrono::duration<double>(now - m_periodStart).count();
    if (period >= 1.0) publish(period);
}

void FrameStats::publish(double seconds) {
    char text[64];
    // 60 frames in 1.2 s with 0.3 s of work give 50.0 fps and 5.00 ms; time between frames counts
    // only in the first figure.
    std::snprintf(text, sizeof text, "%.1f fps  %.2f ms", m_frames / seconds, 1000.0 * m_workSeconds / m_frames);
    log::info("frame stats: %s", text);
    if (!m_label) {
        m_label = Label::create(text, kFont, kFontSize);
        if (m_label) m_label->setAnchorPoint({0, 0});
    } else {
        m_label->setString(text);
    }
    if (m_label) m_label->setPosition(kMargin, kMargin);
    m_frames = 0;
    m_workSeconds = 0;
    m_periodStart = Clock::now();
}

void FrameStats::draw(Renderer& renderer) {
    if (m_enabled && m_label) m_label->visit(renderer, VisitState{});
}

}  // namespace engine
