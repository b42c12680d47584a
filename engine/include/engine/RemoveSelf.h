#pragma once

#include "engine/ActionInstant.h"

namespace engine {

// Removes the target from its parent (by default with cleanup, which stops the target's
// actions, this one and the sequence holding it included). Safe as the last part of a
// sequence even when the parent held the only reference: nothing touches the target after.
class RemoveSelf : public ActionInstant {
public:
    static RefPtr<RemoveSelf> create(bool cleanup = true);
    void update(float t) override;
    [[nodiscard]] RefPtr<Action> clone() const override;

private:
    explicit RemoveSelf(bool cleanup) : m_cleanup(cleanup) {}

    bool m_cleanup;
};

}  // namespace engine
