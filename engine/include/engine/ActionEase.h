#pragma once

#include "engine/ActionInterval.h"

namespace engine {

// Base of the easings: runs an interval action over the same duration with its progress
// reshaped by ease(t), which maps 0 to 0 and 1 exactly to 1 and never decreases.
class ActionEase : public ActionInterval {
public:
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

    [[nodiscard]] ActionInterval* innerAction() const { return m_inner.get(); }
    [[nodiscard]] virtual float ease(float t) const = 0;

protected:
    // `inner` must be non-null; the derived create() functions check it.
    explicit ActionEase(RefPtr<ActionInterval> inner);
    [[nodiscard]] RefPtr<ActionInterval> cloneInner() const;

private:
    RefPtr<ActionInterval> m_inner;
    bool m_innerRunning = false;
};

}  // namespace engine
