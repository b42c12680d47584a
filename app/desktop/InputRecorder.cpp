/*
 * Logs each input to a replay file and then forwards it unchanged to the real target. Every
 * handler goes through record(), which stamps the line with the frame last given to beginFrame(),
 * so that call has to come before the frame's input. Time steps are written separately by
 * frameTime(), with the frame number passed to it.
 */
#include "InputRecorder.h"

#include "engine/Log.h"

using Kind = Replay::Input::Kind;

// If the file can't be opened, the stream stays failed and later writes do nothing, while input
// still reaches the target. isOpen() reports this.
InputRecorder::InputRecorder(engine::InputSink& target, const std::string& path, int level, std::uint32_t seed)
    : m_target(target), m_out(path, std::ios::trunc) {
    if (!m_out) {
        engine::log::error("cannot write the replay file %s", path.c_str());
        return;
    }
    m_out << Replay::headerLines(level, seed);
}

float InputRecorder::frameTime(std::uint64_t frame, float dt) {
    m_out << Replay::stepLine(frame, dt);
    // Flushed once a second, so a crash leaves a replay of nearly everything before it.
    if (frame % 60 == 0) m_out.flush();
    return dt;
}

void InputRecorder::record(Kind kind, int id, engine::Vec2 location) {
    m_out << Replay::inputLine(m_frame, {kind, id, location});
}

void InputRecorder::touchBegan(int id, engine::Vec2 location) {
    record(Kind::TouchBegan, id, location);
    m_target.touchBegan(id, location);
}

void InputRecorder::touchMoved(int id, engine::Vec2 location) {
    record(Kind::TouchMoved, id, location);
    m_target.touchMoved(id, location);
}

void InputRecorder::touchEnded(int id, engine::Vec2 location) {
    record(Kind::TouchEnded, id, location);
    m_target.touchEnded(id, location);
}

void InputRecorder::touchCancelled(int id, engine::Vec2 location) {
    record(Kind::TouchCancelled, id, location);
    m_target.touchCancelled(id, location);
}

void InputRecorder::keyPressed(int keyCode) {
    record(Kind::KeyPressed, keyCode);
    m_target.keyPressed(keyCode);
}

void InputRecorder::keyReleased(int keyCode) {
    record(Kind::KeyReleased, keyCode);
    m_target.keyReleased(keyCode);
}
