#pragma once

#include <cstddef>
#include <vector>

#include "engine/ActionInterval.h"
#include "engine/ActionList.h"

namespace engine {

// Runs its parts one after the other; its duration is the sum of theirs. The first part
// starts with the sequence, each later one when the one before has ended. When a step
// crosses from one part to the next, the first gets update(1) and stop() before the next
// starts, and the rest of the step goes to the next part in the same step (through as many
// parts as it covers). Parts of duration 0 run exactly once, also at the very start and end.
//
// A part may stop the sequence or remove the target (CallFunc, RemoveSelf): the sequence
// then touches neither the target nor any later part.
class Sequence : public ActionInterval {
public:
    // Every part must be non-null (asserted; null is returned otherwise).
    static RefPtr<Sequence> create(ActionList actions);
    template <FiniteActionHandle... Handles>
    static RefPtr<Sequence> create(Handles&&... actions) {
        return create(makeActionList(std::forward<Handles>(actions)...));
    }

    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    [[nodiscard]] RefPtr<Action> clone() const override;

    [[nodiscard]] const ActionList& actions() const { return m_actions; }

private:
    Sequence(ActionList actions, std::vector<double> ends, float duration);
    // Starts the current part; false when that stopped the sequence.
    bool startCurrent();
    // Ends the current part with update(1) and stop(); false when that stopped the sequence.
    bool finishCurrent();

    ActionList m_actions;
    std::vector<double> m_ends;  // the end of each part, seconds from the sequence's start
    std::size_t m_current = 0;
    bool m_currentRunning = false;
};

}  // namespace engine
