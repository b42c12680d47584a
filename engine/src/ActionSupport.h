#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/ActionInterval.h"
#include "engine/ActionList.h"
#include "engine/Color.h"
#include "engine/Geometry.h"
#include "engine/MoveTo.h"
#include "engine/Node.h"
#include "engine/Ref.h"

// Helpers shared by the action classes; not part of the public API.
namespace engine::action_support {

// Frame times are floats summed over many frames, so a point in time counts as reached
// when it is within this fraction of it (at least a microsecond): a whole number of frames
// then lands exactly on a boundary instead of one frame later.
inline constexpr double kRelativeTimeTolerance = 1e-6;
inline constexpr double kMinTimeTolerance = 1e-6;

[[nodiscard]] inline bool reached(double time, double mark) {
    return time >= mark - std::max(kMinTimeTolerance, mark * kRelativeTimeTolerance);
}

// Seconds from `mark` to `time`; 0 when `time` has only just reached `mark`, so the part
// that starts at a boundary starts exactly at its beginning.
[[nodiscard]] inline double sinceMark(double time, double mark) {
    const double since = time - mark;
    return since < kMinTimeTolerance ? 0.0 : since;
}

[[nodiscard]] inline float clamp01(double t) {
    return static_cast<float>(std::clamp(t, 0.0, 1.0));
}

// One step of an interval action's clock: `elapsed` grows by `dt` (a negative one counts as
// 0). Returns the progress, exactly 1 once `duration` is reached, when `finished` is set.
[[nodiscard]] inline float advanceClock(double& elapsed, float duration, float dt, bool& finished) {
    elapsed += std::max(0.0f, dt);
    const double total = duration;
    finished = total <= 0.0 || reached(elapsed, total);
    return finished ? 1.0f : clamp01(elapsed / total);
}

// Exact at both ends (lerp(a, b, 1) == b) and when a == b.
[[nodiscard]] inline float lerp(float a, float b, float t) {
    return t >= 1.0f ? b : a + (b - a) * t;
}
[[nodiscard]] inline Vec2 lerp(Vec2 a, Vec2 b, float t) {
    return {lerp(a.x, b.x, t), lerp(a.y, b.y, t)};
}
[[nodiscard]] inline std::uint8_t lerpByte(std::uint8_t a, std::uint8_t b, float t) {
    const float v = std::round(lerp(static_cast<float>(a), static_cast<float>(b), t));
    return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 255.0f));
}
[[nodiscard]] inline Color3B lerp(Color3B a, Color3B b, float t) {
    return {lerpByte(a.r, b.r, t), lerpByte(a.g, b.g, t), lerpByte(a.b, b.b, t)};
}

// A fresh copy of `action` with its own type, for composites cloning their parts.
template <typename T>
[[nodiscard]] RefPtr<T> cloneAs(const T& action) {
    return refCast<T>(action.clone());
}

// Fresh copies of a composite's parts, in their order.
[[nodiscard]] inline ActionList cloneAll(const ActionList& actions) {
    ActionList copies;
    copies.reserve(actions.size());
    for (const RefPtr<FiniteTimeAction>& action : actions)
        copies.push_back(cloneAs<FiniteTimeAction>(*action));
    return copies;
}

}  // namespace engine::action_support

// The inline steps the public headers declare, defined here: only the engine's sources call
// them, and the action manager's walk inlines them.
namespace engine {

inline float ActionInterval::advanceClock(float dt, bool& finished) {
    m_stepped = true;
    return action_support::advanceClock(m_elapsed, duration(), dt, finished);
}

inline bool MoveTo::stepInline(float dt) {
    bool finished;
    const float progress = advanceClock(dt, finished);
    if (Node* node = target()) node->setPosition(action_support::lerp(m_start, m_end, progress));
    return finished;
}

}  // namespace engine
