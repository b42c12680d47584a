#pragma once

#include <functional>

#include "engine/Action.h"
#include "engine/Node.h"

// The squash-and-stretch "press" of buttons and goal indicators: four scalings, 1/3 s in all,
// ending at the scale the press started from.
class ActionHelper final {
public:
    // Marks a running button shake, so that a node never runs two at once.
    static constexpr int kButtonShakeTag = 1002;

    // Runs the press on `node` (around its current scale), then calls `callback`. Does
    // nothing at all, callback included, while `node` is already running a button shake.
    static void ButtonShake(engine::Node* node, std::function<void()> callback);
    static void ButtonShake(engine::Node* node);

    // A new press around scale 1, neither run nor tagged.
    [[nodiscard]] static engine::RefPtr<engine::FiniteTimeAction> getButtonAction();
    // A new press around the uniform scale `scale`, neither run nor tagged.
    [[nodiscard]] static engine::RefPtr<engine::FiniteTimeAction> getShakeAction(float scale);

private:
    [[nodiscard]] static engine::RefPtr<engine::FiniteTimeAction> pressSequence(float sx, float sy);
};
