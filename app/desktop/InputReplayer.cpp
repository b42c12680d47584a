/*
 * Feeds recorded input and time steps into the target, one frame at a time. Both methods look
 * frames up by number, counted from 1, so frame N sits at index N - 1 and frame 0 must not be
 * passed.
 */
#include "InputReplayer.h"

#include "engine/Director.h"

using Kind = Replay::Input::Kind;

void InputReplayer::beginFrame(std::uint64_t frame) {
    // With three recorded frames, frame 4 ends the loop. frameTime() hands back the live step for
    // such a frame.
    if (frame > m_replay.frames.size()) {
        engine::Director::instance().end();
        return;
    }
    for (const Replay::Input& input : m_replay.frames[frame - 1].inputs) {
        switch (input.kind) {
            case Kind::TouchBegan: m_target.touchBegan(input.id, input.location); break;
            case Kind::TouchMoved: m_target.touchMoved(input.id, input.location); break;
            case Kind::TouchEnded: m_target.touchEnded(input.id, input.location); break;
            case Kind::TouchCancelled: m_target.touchCancelled(input.id, input.location); break;
            case Kind::KeyPressed: m_target.keyPressed(input.id); break;
            case Kind::KeyReleased: m_target.keyReleased(input.id); break;
        }
    }
}

float InputReplayer::frameTime(std::uint64_t frame, float dt) const {
    return frame <= m_replay.frames.size() ? m_replay.frames[frame - 1].dt : dt;
}
