/*
 * Builds a press as a fixed chain of scalings and runs it on a node. The public calls share
 * pressSequence, so the timing lives in kPressSteps alone. Only ButtonShake tags and starts an
 * action; the getters hand one back for the caller to run.
 */
#include "board/ActionHelper.h"

#include "engine/CallFunc.h"
#include "engine/ScaleTo.h"
#include "engine/Sequence.h"

using engine::RefPtr;

namespace {

// One scaling of the press: its duration and its factors of the starting scale.
struct PressStep {
    float seconds;
    float factorX;
    float factorY;
};

// Factors apply to the starting scale, not to the previous step: from scale 2 the first step goes
// to 1.2 by 2.8. The last row must stay 1, 1 so that the node ends where it began.
constexpr PressStep kPressSteps[] = {
    {0.1f, 0.6f, 1.4f},
    {1.0f / 15.0f, 1.2f, 0.7f},
    {0.1f, 0.89f, 1.1f},
    {1.0f / 15.0f, 1.0f, 1.0f},
};

}  // namespace

RefPtr<engine::FiniteTimeAction> ActionHelper::pressSequence(float sx, float sy) {
    engine::ActionList steps;
    for (const PressStep& step : kPressSteps) {
        steps.push_back(engine::ScaleTo::create(step.seconds, step.factorX * sx, step.factorY * sy));
    }
    return engine::Sequence::create(std::move(steps));
}

void ActionHelper::ButtonShake(engine::Node* node, std::function<void()> callback) {
    // Checked before the scale is read: in mid-press the node is distorted, and that shape would
    // become the new resting scale.
    if (!node || node->actionByTag(kButtonShakeTag)) return;
    engine::ActionList parts;
    parts.push_back(pressSequence(node->scaleX(), node->scaleY()));
    // Put last in the sequence, so the callback runs once the scalings are done.
    if (callback) parts.push_back(engine::CallFunc::create(std::move(callback)));
    RefPtr<engine::Sequence> shake = engine::Sequence::create(std::move(parts));
    shake->setTag(kButtonShakeTag);
    node->runAction(shake);
}

void ActionHelper::ButtonShake(engine::Node* node) { ButtonShake(node, nullptr); }

RefPtr<engine::FiniteTimeAction> ActionHelper::getButtonAction() { return pressSequence(1.0f, 1.0f); }

RefPtr<engine::FiniteTimeAction> ActionHelper::getShakeAction(float scale) {
    return pressSequence(scale, scale);
}
