#pragma once

#include <cstdint>

#include "Replay.h"
#include "engine/InputSink.h"

// Plays a replay back: the live input is ignored (closing the window still quits), each
// frame gets the recorded input and time step, and the frame loop ends after the last
// recorded frame.
class InputReplayer final : public engine::InputSink {
public:
    InputReplayer(engine::InputSink& target, Replay replay) : m_target(target), m_replay(std::move(replay)) {}

    // Delivers the recorded input of `frame`; ends the loop when the replay is over.
    void beginFrame(std::uint64_t frame);
    [[nodiscard]] float frameTime(std::uint64_t frame, float dt) const;
    [[nodiscard]] std::uint64_t frameCount() const { return m_replay.frames.size(); }

    void touchBegan(int, engine::Vec2) override {}
    void touchMoved(int, engine::Vec2) override {}
    void touchEnded(int, engine::Vec2) override {}
    void touchCancelled(int, engine::Vec2) override {}
    void keyPressed(int) override {}
    void keyReleased(int) override {}

private:
    engine::InputSink& m_target;
    Replay m_replay;
};
