#pragma once

#include <functional>

#include "engine/ActionInstant.h"

namespace engine {

// Calls a function once. The function may stop this action, run others, or remove the
// target (even when that releases it): the composites around it stop stepping at once.
// The function is kept until the action is released, so whatever it captures lives as long.
class CallFunc : public ActionInstant {
public:
    // An empty function makes an action that does nothing.
    static RefPtr<CallFunc> create(std::function<void()> function);
    void update(float t) override;
    [[nodiscard]] RefPtr<Action> clone() const override;

private:
    explicit CallFunc(std::function<void()> function) : m_function(std::move(function)) {}

    std::function<void()> m_function;
};

}  // namespace engine
