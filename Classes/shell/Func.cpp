/*
 * Small wrappers over engine actions and casts: a timed callback becomes a delay-then-call
 * sequence run by the node itself, and a dynamic_cast turns a null or wrongly typed argument into
 * a no-op.
 */
#include "shell/Func.h"

#include "engine/CallFunc.h"
#include "engine/DelayTime.h"
#include "engine/MenuItem.h"
#include "engine/ParticleSystem.h"
#include "engine/Sequence.h"
#include "shell/EffectFiles.h"

namespace func {

engine::RefPtr<engine::Node> getCcbiNode(std::string_view file, engine::Ref* owner) {
    return EffectFiles::load(file, owner);
}

void afterSomeTimeToDo(engine::Node* node, float seconds, std::function<void()> callback) {
    if (!node || !callback) return;
    node->runAction(engine::Sequence::create(engine::DelayTime::create(seconds),
                                             engine::CallFunc::create(std::move(callback))));
}

void pauseMenuItem(engine::Ref* sender, float seconds) {
    auto* item = dynamic_cast<engine::MenuItem*>(sender);
    if (!item) return;
    item->setEnabled(false);
    // The lambda copies this reference, so the item stays valid for as long as the pending
    // callback exists, even if its parent lets go of it during the wait.
    engine::RefPtr<engine::MenuItem> held(item);
    afterSomeTimeToDo(item, seconds, [held] { held->setEnabled(true); });
}

void LiziShowColor(engine::Node* node) {
    if (auto* particles = dynamic_cast<engine::ParticleSystem*>(node)) particles->setBlendAdditive(false);
}

void LiziRelative(engine::Node* node) {
    if (auto* particles = dynamic_cast<engine::ParticleSystem*>(node))
        particles->setPositionType(engine::ParticleSystem::PositionType::Relative);
}

}  // namespace func
