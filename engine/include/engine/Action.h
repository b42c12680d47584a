#pragma once

#include <cstddef>
#include <cstdint>

#include "engine/Ref.h"

namespace engine {

class Node;

// A change of a node over time, run by the director's action manager.
//
// Life of an action: runAction() calls startWithTarget(node); each frame step(dt) is called
// while the target runs and is not paused; once isDone() the manager calls stop() and drops
// it. stop() is also called when the action is stopped early or its node is cleaned up.
// An action runs on one node at a time; to run the same change elsewhere, clone() it.
class Action : public Ref {
public:
    static constexpr int kInvalidTag = -1;

    virtual void startWithTarget(Node* target) { m_target = target; }
    virtual void stop() { m_target = nullptr; }
    [[nodiscard]] virtual bool isDone() const = 0;
    // Advances by `dt` seconds.
    virtual void step(float dt) = 0;
    // Applies the state at progress `t` (0..1 of the duration; exactly 1 at the end).
    virtual void update(float t) {}
    [[nodiscard]] virtual RefPtr<Action> clone() const = 0;

    // Actions come from pooled blocks by size: made together, they lie together in memory,
    // so a frame stepping many reads them as one stream rather than from all over the heap.
    static void* operator new(std::size_t size);
    static void operator delete(void* block, std::size_t size) noexcept;

    [[nodiscard]] Node* target() const { return m_target; }
    [[nodiscard]] int tag() const { return m_tag; }
    void setTag(int tag) { m_tag = tag; }

    // How the action manager steps an action each frame: through the virtual step() and
    // isDone(); for every other ActionInterval, through stepAndCheck(); for a MoveTo (and so a
    // MoveBy), through MoveTo::stepInline(), which the compiler inlines into the manager's loop.
    enum class Stepping : std::uint8_t { Virtual, Interval, Move };
    [[nodiscard]] Stepping stepping() const { return m_stepping; }

protected:
    Action() = default;
    explicit Action(Stepping stepping) : m_stepping(stepping) {}

private:
    // The tag first, in the base's tail padding: actions are small, and the smaller the
    // faster a frame walks through many of them.
    int m_tag = kInvalidTag;
    Node* m_target = nullptr;
    Stepping m_stepping = Stepping::Virtual;
};

// An action with a known duration in seconds (0 for instant ones); sequences, spawns and
// repeats are built from these.
class FiniteTimeAction : public Action {
public:
    [[nodiscard]] float duration() const { return m_duration; }
    void setDuration(float seconds) { m_duration = seconds; }

protected:
    explicit FiniteTimeAction(float duration, Stepping stepping = Stepping::Virtual)
        : Action(stepping), m_duration(duration) {}

    // Whether step() ran since the last start. Here rather than in the subclasses, it takes
    // the base's padding: a MoveBy is then 64 bytes, one cache line in the action pool.
    bool m_stepped = false;

private:
    float m_duration = 0.0f;
};

}  // namespace engine
