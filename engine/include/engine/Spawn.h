#pragma once

#include <vector>

#include "engine/ActionInterval.h"
#include "engine/ActionList.h"

namespace engine {

// Runs its parts at the same time; its duration is the longest part's. All parts start with
// the spawn; each gets update(1) and stop() in the step that reaches its own duration (parts
// of duration 0 in the first step), so shorter parts end early rather than with the spawn.
class Spawn : public ActionInterval {
public:
    // Every part must be non-null (asserted; null is returned otherwise).
    static RefPtr<Spawn> create(ActionList actions);
    template <FiniteActionHandle... Handles>
    static RefPtr<Spawn> create(Handles&&... actions) {
        return create(makeActionList(std::forward<Handles>(actions)...));
    }

    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    [[nodiscard]] RefPtr<Action> clone() const override;

    [[nodiscard]] const ActionList& actions() const { return m_actions; }

private:
    Spawn(ActionList actions, float duration);

    ActionList m_actions;
    std::vector<bool> m_running;  // per part: started and not yet stopped
};

}  // namespace engine
