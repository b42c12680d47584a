#pragma once

#include <unordered_map>
#include <vector>

#include "engine/Action.h"

namespace engine {

class Node;

// Runs the actions of every node. Each frame, the actions of each unpaused target step in the
// order they were started; targets are visited in the order they first got an action.
// Stopping actions (or cleaning up nodes) from inside an action is safe.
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
        std::vector<RefPtr<Action>> actions;  // null where removed during a step
        bool paused = false;
    };
    Element* find(const Node* target);
    [[nodiscard]] const Element* find(const Node* target) const;
    void stopAndClear(RefPtr<Action>& slot);
    void compact();

    std::vector<Element> m_elements;
    int m_updating = 0;
};

}  // namespace engine
