#pragma once

#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/Action.h"

namespace engine {

class Node;

// Runs the actions of every node. Each frame, the actions of each unpaused target step in the
// order they were started; targets are visited in the order they first got an action.
// Stopping actions (or cleaning up nodes) from inside an action is safe.
//
// A target's entry is found through an index by target, so lookups cost the same however many
// nodes run actions. Stopped actions leave an empty slot while any walk or stop is under way;
// the slots of the targets that had one are compacted afterwards, and entries of targets left
// with no action are erased in bulk once they are as many as the live ones.
class ActionManager {
public:
    void addAction(RefPtr<Action> action, Node* target, bool paused);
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
    struct Element {
        Node* target = nullptr;
        std::vector<RefPtr<Action>> actions;  // null where removed during a walk or stop
        std::size_t live = 0;                 // non-null slots
        bool paused = false;
        bool hasHoles = false;  // listed in m_holed
        bool removed = false;   // no longer indexed; erased from m_elements later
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
    Element* find(const Node* target) const;
    // Empties the slot, then stops its action (which may start or stop others).
    void stopAndClear(Element& element, std::size_t slot);
    void markHole(Element& element);
    void compact();

    // In order of first action; elements never move, so pointers to them stay valid.
    std::vector<std::unique_ptr<Element>> m_elements;
    std::unordered_map<const Node*, Element*> m_index;
    std::vector<Element*> m_holed;
    std::size_t m_removedElements = 0;
    std::size_t m_totalLive = 0;
    int m_updating = 0;
};

}  // namespace engine
