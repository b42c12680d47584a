/*
 * Makes the target node invisible when updated; it has no settings for a clone to copy.
 */
#include "engine/Hide.h"

#include "engine/Node.h"

namespace engine {

RefPtr<Hide> Hide::create() {
    return RefPtr<Hide>(new Hide());
}

void Hide::update(float) {
    if (Node* node = target()) node->setVisible(false);
}

RefPtr<Action> Hide::clone() const {
    return create();
}

}  // namespace engine
