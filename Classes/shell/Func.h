#pragma once

#include <functional>
#include <string_view>

#include "engine/Node.h"
#include "engine/Ref.h"

// Small helpers the screens share (the goal-panel ones are in GoalPanel.h).
namespace func {

// The root of an interface or effect file with `owner` as the owner of its named members and
// handlers, added nowhere; null (and a log line) when the file cannot be read.
[[nodiscard]] engine::RefPtr<engine::Node> getCcbiNode(std::string_view file, engine::Ref* owner = nullptr);
// Runs `callback` on `node` after `seconds` (an action of the node, so it goes with it);
// nothing for a null node or an empty callback.
void afterSomeTimeToDo(engine::Node* node, float seconds, std::function<void()> callback);
// Disables `sender` when it is a menu item and enables it again after `seconds`, so presses
// in between are not delivered; nothing for another kind of sender.
void pauseMenuItem(engine::Ref* sender, float seconds);
// A particle effect drawn with its own colours instead of added onto what is below ("lizi":
// particles); nothing for a null node or another kind of node.
void LiziShowColor(engine::Node* node);
// A particle effect whose particles move with the effect's parent; nothing for a null node or
// another kind of node.
void LiziRelative(engine::Node* node);

}  // namespace func
