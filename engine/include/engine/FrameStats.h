#pragma once

#include <chrono>
#include <cstdint>
#include <ctime>

#include "engine/Label.h"

namespace engine {

class Renderer;

// The frame-statistics display, drawn in the lower-left corner and logged once a second: the
// frame rate, how many of those frames were presented (a frame with nothing new is not), the
// mean work time of a frame on the wall clock, and the process's CPU time a frame (all threads,
// so the rasteriser's too). The director owns one; it measures and draws only while it is on
// (off by default).
class FrameStats {
public:
    void setEnabled(bool on);
    [[nodiscard]] bool isEnabled() const { return m_enabled; }
    // Brackets a frame's work (input excluded): updates, drawing and the present.
    void frameStarted();
    void frameFinished(bool presented);
    // Draws the figures of the last whole second over the frame (call before the present).
    void draw(Renderer& renderer);

private:
    using Clock = std::chrono::steady_clock;
    void startPeriod();
    void publish(double seconds);

    bool m_enabled = false;
    Clock::time_point m_periodStart{};
    Clock::time_point m_frameStart{};
    std::clock_t m_periodCpuStart = 0;
    std::uint32_t m_frames = 0;
    std::uint32_t m_presented = 0;
    double m_workSeconds = 0;
    RefPtr<Label> m_label;  // made on first draw
};

}  // namespace engine
