#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/Action.h"

namespace engine {

class Node;

// Runs the actions of every node. Each frame, the actions of each unpaused target step in the
// order they were started; targets are visited in the order they first got an action.
// Stopping actions (or cleaning up nodes) from inside an action is safe; an action started
// during the frame on a target not yet walked past steps in that frame, and so does one started
// on the target being walked, unless that target's actions were all stopped in the same step:
// stopping them all ends the target's turn for the frame.
//
// Stepping walks two flat arrays: the targets in order, and a pool of slots holding each
// target's actions as a chain. One call per running action per frame (interval actions
// without a virtual step; moves, the most numerous, with none), no reference counting,
// hashing or allocation. A target's entry is found through an index by target, so lookups
// cost the same however many nodes run actions.
// A stopped action keeps its slot, and its reference, until the walk or stop under way ends;
// the chains of the targets that had one are then compacted, and entries of targets left with
// no action are erased in bulk once they are as many as the live ones.
class ActionManager {
public:
    ActionManager() = default;
    ~ActionManager();
    ActionManager(const ActionManager&) = delete;
    ActionManager& operator=(const ActionManager&) = delete;

    // Appends `action` to the target's actions and starts it on the target.
    void addAction(RefPtr<Action> action, Node* target, bool paused);
    // The same for an action already started on `target` (given to a node before it had engine
    // services, see Node).
    void addStartedAction(RefPtr<Action> action, Node* target, bool paused);
    void removeAction(Action* action);
    void removeAllActionsFromTarget(Node* target);
    void removeActionByTag(int tag, Node* target);
    void removeAllActionsByTag(int tag, Node* target);
    [[nodiscard]] Action* actionByTag(int tag, const Node* target) const;
    [[nodiscard]] std::size_t numberOfRunningActions(const Node* target) const;
    [[nodiscard]] std::size_t numberOfRunningActionsByTag(const Node* target, int tag) const;
    [[nodiscard]] std::size_t totalRunningActions() const;

    void pauseTarget(Node* target);
    void resumeTarget(Node* target);

    void update(float dt);

private:
    using Index = std::uint32_t;
    static constexpr Index kNone = ~Index{0};

    struct Slot {
        RefPtr<Action> action;  // kept after the stop until compaction, so a step never frees it
        Index next = kNone;     // the target's next action, in start order
        bool running = false;   // false once stopped (or while free)
        Action::Stepping stepping = Action::Stepping::Virtual;
        bool stopPending = false;  // stopped with all its target's actions, stop() not yet run
    };
    struct Element {
        Node* target = nullptr;
        Index first = kNone;
        Index last = kNone;
        std::uint32_t live = 0;    // running slots
        std::uint32_t clears = 0;  // stops of all its actions, to end its turn in a walk
        bool paused = false;
        bool holed = false;    // has stopped slots; listed in m_holed
        bool removed = false;  // no longer indexed; erased from m_elements later
    };
    // Holds off compaction, so elements and slots stay put while stop() or a step runs.
    class WalkGuard {
    public:
        explicit WalkGuard(ActionManager& manager) : m_manager(manager) { ++m_manager.m_updating; }
        ~WalkGuard() {
            --m_manager.m_updating;
            m_manager.compact();
        }
        WalkGuard(const WalkGuard&) = delete;
        WalkGuard& operator=(const WalkGuard&) = delete;

    private:
        ActionManager& m_manager;
    };

    [[nodiscard]] Index find(const Node* target) const;
    [[nodiscard]] Index newSlot(RefPtr<Action> action);
    // Marks the slot stopped, then stops its action (which may start or stop others).
    void stopSlot(Index e, Index slot);
    // Marks the slot stopped without calling stop(); true when it was running.
    bool retireSlot(Element& element, Slot& slot);
    void compact();
    void compactChain(Element& element);
    void eraseRemovedElements();
    void releaseRetired();

    // In order of first action. Walks go by index: entries are appended, never moved, while
    // a guard holds.
    std::vector<Element> m_elements;
    std::vector<Slot> m_slots;
    std::vector<Index> m_freeSlots;
    std::unordered_map<const Node*, Index> m_index;
    std::vector<Index> m_holed;
    // Stopped actions unlinked by compaction, released after it (their destructors may call
    // back into the manager).
    std::vector<RefPtr<Action>> m_retired;
    std::size_t m_removedElements = 0;
    std::size_t m_totalLive = 0;
    int m_updating = 0;
};

}  // namespace engine
