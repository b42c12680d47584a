#pragma once

#include <chrono>
#include <cstdint>

#include "engine/Label.h"

namespace engine {

class Renderer;

// The frame-statistics display: the frame rate and the mean work time of a frame, measured on
// the wall clock, drawn in the lower-left corner and logged once a second. The director owns
// one; it measures and draws only while it is on (off by default).
class FrameStats {
public:
    void setEnabled(bool on);
    [[nodiscard]] bool isEnabled() const { return m_enabled; }
    // Brackets a frame's work (input excluded): updates, drawing and the present.
    void frameStarted();
    void frameFinished();
    // Draws the figures of the last whole second over the frame (call before the present).
    void draw(Renderer& renderer);

private:
    using Clock = std::chrono::steady_clock;
    void publish(double seconds);

    bool m_enabled = false;
    Clock::time_point m_periodStart{};
    Clock::time_point m_frameStart{};
    std::uint32_t m_frames = 0;
    double m_workSeconds = 0;
    RefPtr<Label> m_label;  // made on first draw
};

}  // namespace engine
