#pragma once

#include <cstdint>
#include <fstream>
#include <string>

#include "Replay.h"
#include "engine/InputSink.h"

// Stands between the backend and the event dispatcher: writes every input and every frame's
// time step to a replay file, then passes the input on. The file is complete up to the last
// frame that ran when the program ends.
class InputRecorder final : public engine::InputSink {
public:
    InputRecorder(engine::InputSink& target, const std::string& path, int level, std::uint32_t seed);
    [[nodiscard]] bool isOpen() const { return m_out.is_open() && m_out.good(); }

    void beginFrame(std::uint64_t frame) { m_frame = frame; }
    // Records the step the frame runs with, and returns it unchanged.
    float frameTime(std::uint64_t frame, float dt);

    void touchBegan(int id, engine::Vec2 location) override;
    void touchMoved(int id, engine::Vec2 location) override;
    void touchEnded(int id, engine::Vec2 location) override;
    void touchCancelled(int id, engine::Vec2 location) override;
    void keyPressed(int keyCode) override;
    void keyReleased(int keyCode) override;

private:
    void record(Replay::Input::Kind kind, int id, engine::Vec2 location = {});

    engine::InputSink& m_target;
    std::ofstream m_out;
    std::uint64_t m_frame = 0;
};
